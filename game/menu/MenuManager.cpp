#include "game/menu/MenuManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Scene.h"
#include "engine/time/Clock.h"
#include "engine/prefs/PrefStore.h"
#include "engine/ui/Notice.h"
#include "engine/ui/Text.h"
#include "game/menu/MenuObjects.h"
#include "game/progress/PlayerPrefManager.h"
#include <algorithm>

namespace game
{

namespace
{
using menu_objects::Show;
using menu_objects::Switch;

/// Lights the first `stars` star children (0..2) of a level button: 3, 2 or 1; none otherwise.
void LightStars(engine::SceneObject* button, int stars)
{
    if (!button || stars < 1 || stars > 3)
        return;
    const std::vector<engine::Transform*>& children = button->transform.GetChildren();
    size_t lit = std::min(static_cast<size_t>(stars), children.size());
    for (size_t i = 0; i < lit; ++i)
        children[i]->GetOwner()->SetActive(true);
}

/// Stars of the levels done in one chapter. The done counter is read again after every level;
/// the loop also stops at the last button, so a counter past the buttons cannot run off them.
void ShowChapterStars(const std::vector<MenuManager::ObjectRef>& buttons, const std::string& prefix,
                      int (*done)())
{
    for (int k = 0; k < done() && static_cast<size_t>(k) < buttons.size(); ++k)
        LightStars(buttons[static_cast<size_t>(k)].Get(), PlayerPrefManager::GetLevelStars(prefix, k));
}

/// Whether a chapter's buttons and locks are there: none are asked for, or some are bound (a later
/// part binds all of its references at once).
bool Arrived(const std::vector<MenuManager::ObjectRef>& buttons, const std::vector<MenuManager::ObjectRef>& locks)
{
    auto bound = [](const std::vector<MenuManager::ObjectRef>& list)
    { return list.empty() || std::any_of(list.begin(), list.end(), [](const auto& r) { return r.Get() != nullptr; }); };
    return bound(buttons) && bound(locks);
}

/// Hides the locks 0..done (done itself included), never past the last lock. A negative
/// counter counts as 0: level 0 of a chapter is always open.
void HideChapterLocks(const std::vector<MenuManager::ObjectRef>& locks, int done)
{
    size_t last = static_cast<size_t>(std::max(done, 0));
    for (size_t i = 0; i <= last && i < locks.size(); ++i)
        Switch(locks[i], false);
}
} // namespace

void MenuManager::OnStart()
{
    levelcCounter = PlayerPrefManager::GetLevelDone();
    levelBreakablecCounter = PlayerPrefManager::GetBreakableLevelDone();
    levelChrismasCounter = PlayerPrefManager::GetChrismasLevelDone();
    GetScene().GetClock().SetTimeScale(1.0f);
    ApplyMusicSetting();
    SetUpCoins();
    ballCounter = 0;
    if (!balls.empty())
        Switch(balls[0], true);
    LightArrivedPages();
    SetUpUpgradePrice();
    // A store that opened read-only (a read-only file or folder, or another copy of the game
    // holding it) shows the progress but keeps nothing new: the player is told so.
    if (engine::Notice* notice = notSavedNotice.Get(); notice && !GetScene().GetPrefs().Saves())
        notice->Show();
}

void MenuManager::ApplyMusicSetting()
{
    bool off = PlayerPrefManager::GetMusic() != 0;
    GetScene().GetAudio().SetListenerVolume(off ? 0.0f : 1.0f);
    Switch(Music, !off);
    Switch(MusicOn, !off);
    Switch(MusicOff, off);
}

void MenuManager::LightArrivedPages()
{
    const bool come[3] = {!m_lit[0] && Arrived(buttonsList, levelLocks),
                          !m_lit[1] && Arrived(BreakablebuttonsList, BreakablelevelLocks),
                          !m_lit[2] && Arrived(ChrismasbuttonsList, ChrismaslevelLocks)};
    // Every chapter's stars before any chapter's locks, as when all come together.
    if (come[0])
        ShowChapterStars(buttonsList, "Stars", &PlayerPrefManager::GetLevelDone);
    if (come[1])
        ShowChapterStars(BreakablebuttonsList, "BreakableStars", &PlayerPrefManager::GetBreakableLevelDone);
    if (come[2])
        ShowChapterStars(ChrismasbuttonsList, "ChrismasStars", &PlayerPrefManager::GetChrismasLevelDone);
    if (come[0])
        HideChapterLocks(levelLocks, PlayerPrefManager::GetLevelDone());
    if (come[1])
        HideChapterLocks(BreakablelevelLocks, levelBreakablecCounter);
    if (come[2])
        HideChapterLocks(ChrismaslevelLocks, levelChrismasCounter);
    for (int i = 0; i < 3; ++i)
        m_lit[i] = m_lit[i] || come[i];
}

void MenuManager::OpenChapters()
{
    // Uses the counter read at start: a chapter opened meanwhile waits for the next visit.
    if (levelcCounter >= 6)
    {
        Switch(chapter2button, true);
        Switch(chapter2unactive, false);
    }
    Switch(chapter3button, true);
    Switch(chapter3unactive, false);
}

void MenuManager::ShowDoneCounters()
{
    auto line = [](int done, size_t total) { return std::to_string(done) + "/" + std::to_string(total); };
    Show(JungleLevelesPassed, line(PlayerPrefManager::GetLevelDone(), buttonsList.size()));
    Show(BreakableLevelesPassed,
         line(PlayerPrefManager::GetBreakableLevelDone(), BreakablebuttonsList.size()));
    Show(ChrismasLevelsPassed, line(PlayerPrefManager::GetChrismasLevelDone(), ChrismasbuttonsList.size()));
}

void MenuManager::FollowSavedCoins()
{
    // A watched video adds coins while the menu is open; the text shows them in that frame.
    int saved = PlayerPrefManager::GetCoins();
    if (saved == coins)
        return;
    coins = saved;
    Show(coinText, std::to_string(coins));
}

void MenuManager::OnUpdate()
{
    LightArrivedPages();
    OpenChapters();
    GrowBar();
    ShowDoneCounters();
    FollowSavedCoins();
}

} // namespace game
