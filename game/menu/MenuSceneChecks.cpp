/*
 * Holds three content checks for a menu scene and adds them to the content checker under their own
 * names. One compares the number of level buttons with the level lists of the scene "Main", one
 * tests the page turner's numbers against the real strip and the real place of each button, and
 * one looks for a Back binding. The checks share no state: each searches the scene it is given and
 * appends a line to `errors` for what does not match.
 */
#include "engine/content/ContentChecker.h"
#include "engine/input/BackAction.h"
#include "game/level/GameManager.h"
#include "game/menu/MenuChecks.h"
#include "game/menu/MenuManager.h"
#include "game/menu/MenuPages.h"
#include "game/menu/Swipe_Menu.h"
#include <array>

namespace game
{

namespace
{
constexpr int kChapters = 3;
// The order is a contract: the index here is the chapter number that PageOfLevel takes, the
// position in the three page lists of MenuPages, and the position in the brace lists below.
constexpr const char* kChapterNames[kChapters] = {"Jungle", "Breakable", "Chrismas"};
using Counts = std::array<size_t, kChapters>;

// The first match in the scene's object order wins, and null means that no object carries a T,
// which callers take as "nothing to check".
template <class T> T* FindFirst(engine::Scene& scene)
{
    for (auto& o : scene.GetObjects())
        if (T* c = o->GetComponent<T>())
            return c;
    return nullptr;
}

// Both arrays are indexed by chapter, and each chapter is compared on its own, so one run can
// report up to three lines. With 30 levels and 28 buttons for chapter 0 the line reads "the menu
// has 28 level buttons for Jungle, the game scene's GameManager 30 levels".
void CompareLevelCounts(const Counts& game, const Counts& menu, std::vector<std::string>& errors)
{
    for (int c = 0; c < kChapters; ++c)
        if (game[c] != menu[c])
            errors.push_back(std::string("the menu has ") + std::to_string(menu[c]) + " level buttons for " +
                             kChapterNames[c] + ", the game scene's GameManager " + std::to_string(game[c]) +
                             " levels");
}

/// A menu's level buttons against the level lists of the game scene "Main", built aside (content
/// without that scene, or without its GameManager, has nothing to match).
void CheckLevelCounts(engine::Scene& scene, const std::string&, std::vector<std::string>& errors)
{
    auto* menu = FindFirst<MenuManager>(scene);
    if (!menu)
        return;
    // `gm` points into this local scene, so the list sizes have to be read before the function
    // returns.
    engine::Scene game("Main");
    GameManager* gm = engine::BuildSceneForCheck(game, "Main") ? FindFirst<GameManager>(game) : nullptr;
    if (!gm)
        return;
    // Both lists must follow the order of kChapterNames; swapping two entries in one of them would
    // compare different chapters.
    CompareLevelCounts(
        {gm->levels.size(), gm->Breakablelevels.size(), gm->Chrismaslevels.size()},
        {menu->buttonsList.size(), menu->BreakablebuttonsList.size(), menu->ChrismasbuttonsList.size()},
        errors);
}

/// Whether `o` is `root` or lies below it.
bool IsWithin(const engine::SceneObject* o, const engine::Transform* root)
{
    // The walk starts at the object's own transform, so the root counts as within itself, and it
    // ends after the topmost parent. A null `o` never enters the loop and gives false.
    for (const engine::Transform* t = o ? &o->transform : nullptr; t; t = t->GetParent())
        if (t == root)
            return true;
    return false;
}

// Checks one page turner in stages, each relying on the one before: the strip exists, the lists
// have an entry per chapter, the page ranges fit the strip, and only then the place of each
// button.
void CheckPageTurner(const MenuPages& pages, const MenuManager* menu, std::vector<std::string>& errors)
{
    std::string at = "'" + pages.GetSceneObject()->GetPath() + "' MenuPages ";
    Swipe_Menu* strip = pages.strip.Get();
    if (!strip)
        return errors.push_back(at + "needs strip (the Swipe_Menu of the pages)");
    size_t count = strip->GetTransform().GetChildCount();
    if (pages.firstPages.size() != kChapters || pages.lastPages.size() != kChapters ||
        pages.levelsPerPage.size() != kChapters)
        return errors.push_back(at +
                                "needs firstPages, lastPages and levelsPerPage with one entry per chapter");
    // The order of the tests matters: once the first page is at least 1 and not above the last,
    // the last page is positive and can be cast to size_t. A strip of 5 pages accepts pages 1 to
    // 4, since page 0 is the home page.
    for (int c = 0; c < kChapters; ++c)
        if (pages.firstPages[c] < 1 || pages.firstPages[c] > pages.lastPages[c] ||
            static_cast<size_t>(pages.lastPages[c]) >= count || pages.levelsPerPage[c] < 1)
            errors.push_back(at + kChapterNames[c] + " pages must lie within the strip's " +
                             std::to_string(count) +
                             " pages, after page 0, and hold at least one level each");
    // Any line already in `errors` stops the check here, so the loops below run only with ranges
    // that were found valid; every page they compute is then a real child index of the strip.
    if (!menu || !errors.empty())
        return;
    // Each level button sits on the page that the menu opens for that level.
    const std::vector<MenuManager::ObjectRef>* lists[kChapters] = {
        &menu->buttonsList, &menu->BreakablebuttonsList, &menu->ChrismasbuttonsList};
    for (int c = 0; c < kChapters; ++c)
        for (size_t k = 0; k < lists[c]->size(); ++k)
        {
            // Asks the same method that the menu uses on its return from a level. With first page
            // 1, last page 3 and 10 levels per page, button 12 belongs on page 1 + 12 / 10 = 2,
            // and button 45 would give 5 but is clamped to 3.
            int page = pages.PageOfLevel(c, static_cast<int>(k));
            const engine::Transform* pageRoot = strip->GetTransform().GetChild(static_cast<size_t>(page));
            // An empty button reference counts as not on the page, so it is reported here as well.
            if (!IsWithin((*lists[c])[k].Get(), pageRoot))
                errors.push_back(at + kChapterNames[c] + " level button " + std::to_string(k) +
                                 " is not on page " + std::to_string(page) + ", where the menu looks for it");
        }
}

void CheckMenuLayout(engine::Scene& scene, const std::string&, std::vector<std::string>& errors)
{
    // May be null; the strip and the page ranges are still checked then, and only the placement of
    // the buttons is skipped.
    auto* menu = FindFirst<MenuManager>(scene);
    for (auto& o : scene.GetObjects())
        if (auto* pages = o->GetComponent<MenuPages>())
            CheckPageTurner(*pages, menu, errors);
}
/// Back in the menu ends at MenuPages.Back: home first, then out of the game.
void CheckMenuBack(engine::Scene& scene, const std::string&, std::vector<std::string>& errors)
{
    // A scene without a page turner has no MenuPages.Back to reach, so nothing is asked of it.
    if (!FindFirst<MenuPages>(scene))
        return;
    // One matching listener on any BackAction is enough. The match is on the component and
    // operation strings, so renaming either in the type registration means changing it here too.
    for (auto& o : scene.GetObjects())
        if (auto* a = o->GetComponent<engine::BackAction>())
            for (const engine::Binding& b : a->onBack.listeners)
                if (b.component == "MenuPages" && b.op == "Back")
                    return;
    errors.push_back("the menu needs a BackAction calling MenuPages.Back, so that Back goes home and then leaves");
}
} // namespace

void AddMenuSceneChecks()
{
    engine::AddContentCheck("menu levels", CheckLevelCounts);
    engine::AddContentCheck("menu pages", CheckMenuLayout);
    engine::AddContentCheck("menu back key", CheckMenuBack);
}

} // namespace game
