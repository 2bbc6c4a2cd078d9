#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include <vector>

namespace game
{

class Swipe_Menu;

/// The menu's page turner: controls that move the page strip to a page (the strip glides there
/// as it does after a swipe), arrows that hide at the strip's ends, and, when the player comes
/// back from a level, the strip opened on the page that holds that level.
class MenuPages : public engine::Behaviour
{
public:
    engine::Ref<Swipe_Menu> strip;                  ///< the page strip and, through it, its scroll bar
    engine::Ref<engine::SceneObject> previousArrow; ///< hidden on the first page
    engine::Ref<engine::SceneObject> nextArrow;     ///< hidden on the last page
    /// Per chapter (Jungle, Breakable, Chrismas): the page of its first levels, the page of its
    /// last ones, and how many level buttons each of its pages holds.
    std::vector<int> firstPages;
    std::vector<int> lastPages;
    std::vector<int> levelsPerPage;

    /// The first menu of a run opens on page 0; a later one on the page of the saved chapter and level.
    void OnStart() override;
    /// Shows the arrows that lead somewhere.
    void OnUpdate() override;

    /// Glides the strip to `page` (clamped to the strip's pages).
    void ShowPage(int page);
    /// Glides the strip one page on, if there is one.
    void NextPage();
    /// Glides the strip one page back, if there is one.
    void PreviousPage();
    /// The Back key in the menu: glides the strip to the home page, or on the home page (the page the
    /// strip has chosen) asks the app to quit.
    void Back();

    /// The page the strip has chosen (its recorded scroll position), or 0 without a strip.
    int GetPage() const;
    /// The page that holds level `level` of chapter `chapter` (0 Jungle, 1 Breakable, 2 Chrismas), or 0.
    int PageOfLevel(int chapter, int level) const;
    /// Makes the next menu start count as the first of the run.
    static void ForgetVisits() { s_visited = false; }

private:
    int PageCount() const;
    /// Puts the strip on `page` at once: its bar, its recorded position and its page sizes.
    void JumpTo(int page);

    static bool s_visited;
};

} // namespace game
