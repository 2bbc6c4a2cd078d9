/*
 * Handles the menu's clicks: picking a level, toggling music, choosing a ball, asking for a reward
 * and opening links. The three level pickers share one path that saves the choice before the game
 * scene is loaded. Choices are kept through PlayerPrefManager, and events and links go to the
 * scene's device.
 */
#include "engine/core/Scene.h"
#include "engine/device/Device.h"
#include "engine/core/SceneHost.h"
#include "game/menu/MenuManager.h"
#include "game/menu/MenuObjects.h"
#include "game/progress/PlayerPrefManager.h"

namespace game
{

namespace
{
using menu_objects::Switch;

void Report(const engine::Scene& scene, const std::string& name)
{
    scene.GetDevice().ReportEvent(name);
}
} // namespace

void MenuManager::PickLevel(const std::string& chapter, int level)
{
    PlayerPrefManager::SetCurrentActiveChapter(chapter);
    Switch(Loading, true);
    // Each chapter keeps its own level number; any name other than these two is saved as a
    // main-chapter level.
    if (chapter == "Breakable")
        PlayerPrefManager::SetBreakableLevel(level);
    else if (chapter == "Chrismas")
        PlayerPrefManager::SetChrismasLevel(level);
    else
        PlayerPrefManager::SetLevel(level);
    // The event carries no chapter: level 3 reports "3 Level" in all three.
    Report(GetScene(), std::to_string(level) + " Level");
    GetScene().GetHost().LoadScene("Main");
}

void MenuManager::SelectLevel(int level)
{
    PickLevel("Jungle", level);
}
void MenuManager::SelectBreakableLevel(int level)
{
    PickLevel("Breakable", level);
}
void MenuManager::SelectChrismasLevel(int level)
{
    PickLevel("Chrismas", level);
}

void MenuManager::AudioToggle()
{
    // The saved value is inverted: 1 means music off, 0 means on.
    if (PlayerPrefManager::GetMusic() == 1)
    {
        PlayerPrefManager::SetMusic(0);
        Switch(Music, true);
        Switch(MusicOn, true);
        Switch(MusicOff, false);
        Report(GetScene(), "MusicOnClicked");
        return;
    }
    Report(GetScene(), "MusicOffClicked");
    PlayerPrefManager::SetMusic(1);
    Switch(Music, false);
    Switch(MusicOn, false);
    Switch(MusicOff, true);
}

void MenuManager::VideoAdReward()
{
    Report(GetScene(), "RewardedAdClick");
    PlayerPrefManager::SetRewardAdCallDB(1);
}

void MenuManager::SelectBall(int index)
{
    PlayerPrefManager::SetSelectBall(index);
}

void MenuManager::RateUs(std::string link)
{
    GetScene().GetDevice().OpenURL(link);
}
void MenuManager::OpenAdGame(std::string link)
{
    GetScene().GetDevice().OpenURL(link);
}

} // namespace game
