#include "engine/runtime/Engine.h"
#include "game/menu/MenuManager.h"
#include "game/menu/MenuObjects.h"
#include "game/progress/PlayerPrefManager.h"

namespace game
{

namespace
{
using menu_objects::Switch;

void Report(const std::string& name)
{
    engine::Engine::Current().GetDevice().ReportEvent(name);
}
} // namespace

void MenuManager::PickLevel(const std::string& chapter, int level)
{
    PlayerPrefManager::SetCurrentActiveChapter(chapter);
    Switch(Loading, true);
    if (chapter == "Breakable")
        PlayerPrefManager::SetBreakableLevel(level);
    else if (chapter == "Chrismas")
        PlayerPrefManager::SetChrismasLevel(level);
    else
        PlayerPrefManager::SetLevel(level);
    Report(std::to_string(level) + " Level");
    engine::Engine::Current().LoadScene("Main");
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
    if (PlayerPrefManager::GetMusic() == 1)
    {
        PlayerPrefManager::SetMusic(0);
        Switch(Music, true);
        Switch(MusicOn, true);
        Switch(MusicOff, false);
        Report("MusicOnClicked");
        return;
    }
    Report("MusicOffClicked");
    PlayerPrefManager::SetMusic(1);
    Switch(Music, false);
    Switch(MusicOn, false);
    Switch(MusicOff, true);
}

void MenuManager::VideoAdReward()
{
    Report("RewardedAdClick");
    PlayerPrefManager::SetRewardAdCallDB(1);
}

void MenuManager::SelectBall(int index)
{
    PlayerPrefManager::SetSelectBall(index);
}

void MenuManager::RateUs(std::string link)
{
    engine::Engine::Current().GetDevice().OpenURL(link);
}
void MenuManager::OpenAdGame(std::string link)
{
    engine::Engine::Current().GetDevice().OpenURL(link);
}

} // namespace game
