#include "game/menu/MenuPages.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneHost.h"
#include "engine/ui/Scrollbar.h"
#include "game/menu/Swipe_Menu.h"
#include "game/progress/PlayerPrefManager.h"
#include <algorithm>
#include <cmath>

namespace game
{

bool MenuPages::s_visited = false;

namespace
{
engine::Scrollbar* BarOf(const Swipe_Menu& strip)
{
    engine::SceneObject* o = strip.scrollbar.Get();
    return o ? o->GetComponent<engine::Scrollbar>() : nullptr;
}

int ChapterIndex(const std::string& chapter)
{
    if (chapter == "Breakable")
        return 1;
    if (chapter == "Chrismas")
        return 2;
    return 0;
}

int SavedLevel(int chapter)
{
    if (chapter == 1)
        return PlayerPrefManager::GetBreakableLevel();
    if (chapter == 2)
        return PlayerPrefManager::GetChrismasLevel();
    return PlayerPrefManager::GetLevel();
}

/// The strip's scroll value that centres `page`, computed as the strip computes it.
float ValueOf(int page, int count)
{
    float spacing = 1.0f / (static_cast<float>(count) - 1.0f);
    return spacing * static_cast<float>(page);
}
} // namespace

int MenuPages::PageCount() const
{
    Swipe_Menu* s = strip.Get();
    return s ? static_cast<int>(s->GetTransform().GetChildCount()) : 0;
}

int MenuPages::GetPage() const
{
    Swipe_Menu* s = strip.Get();
    int count = PageCount();
    if (!s || count < 2)
        return 0;
    int page = static_cast<int>(std::lround(s->scroll_pos * static_cast<float>(count - 1)));
    return std::clamp(page, 0, count - 1);
}

int MenuPages::PageOfLevel(int chapter, int level) const
{
    size_t c = static_cast<size_t>(chapter);
    if (chapter < 0 || c >= firstPages.size() || c >= lastPages.size() || c >= levelsPerPage.size() ||
        levelsPerPage[c] <= 0)
        return 0;
    int page = firstPages[c] + std::max(level, 0) / levelsPerPage[c];
    return std::clamp(page, firstPages[c], lastPages[c]);
}

void MenuPages::OnStart()
{
    if (s_visited)
    {
        // The page it opens on is seen whole in this first frame: the level pages, which a
        // first menu builds after its first frame, are built now.
        GetScene().BuildLaterParts();
        int chapter = ChapterIndex(PlayerPrefManager::GetCurrentActiveChapter());
        JumpTo(PageOfLevel(chapter, SavedLevel(chapter)));
    }
    s_visited = true;
}

void MenuPages::JumpTo(int page)
{
    Swipe_Menu* s = strip.Get();
    int count = PageCount();
    if (!s || count < 2)
        return;
    page = std::clamp(page, 0, count - 1);
    float value = ValueOf(page, count);
    s->scroll_pos = value;
    if (engine::Scrollbar* bar = BarOf(*s))
        bar->SetValue(value);
    engine::Transform& pages = s->GetTransform();
    for (int i = 0; i < count; ++i)
    {
        float size = i == page ? 1.0f : 0.0f;
        pages.GetChild(static_cast<size_t>(i))->localScale = {size, size, 0.0f};
    }
}

void MenuPages::ShowPage(int page)
{
    Swipe_Menu* s = strip.Get();
    int count = PageCount();
    if (!s || count < 2)
        return;
    // The strip snaps toward the page its recorded position chooses, so recording the target is
    // what turns the page: the bar then glides there a tenth of the way each frame.
    s->scroll_pos = ValueOf(std::clamp(page, 0, count - 1), count);
}

void MenuPages::NextPage()
{
    if (GetPage() + 1 < PageCount())
        ShowPage(GetPage() + 1);
}

void MenuPages::PreviousPage()
{
    if (GetPage() > 0)
        ShowPage(GetPage() - 1);
}

void MenuPages::Back()
{
    if (GetPage() > 0)
        ShowPage(0);
    else
        GetScene().GetHost().RequestQuit();
}

void MenuPages::OnUpdate()
{
    int page = GetPage();
    if (engine::SceneObject* o = previousArrow.Get())
        o->SetActive(page > 0);
    if (engine::SceneObject* o = nextArrow.Get())
        o->SetActive(page + 1 < PageCount());
}

} // namespace game
