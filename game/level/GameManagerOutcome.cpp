// How a level ends: the win panel with its stars, the game-over panel, and the panel controls
// that move on to the next level, retry, go back to the menu or open the rating link.
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/core/Scene.h"
#include "engine/prefs/PrefStore.h"
#include "engine/device/Device.h"
#include "engine/core/SceneHost.h"
#include "game/level/GameManager.h"
#include "game/progress/PlayerPrefManager.h"

namespace game
{

namespace
{
void Switch(const GameManager::ObjectRef& ref, bool on)
{
    if (engine::SceneObject* o = ref.Get())
        o->SetActive(on);
}
} // namespace

void GameManager::LevelCompleted()
{
    int won;
    std::string starPrefix;
    if (ActiveChap == "Breakable")
        won = PlayerPrefManager::GetBreakableLevel(), starPrefix = "BreakableStars";
    else if (ActiveChap == "Chrismas")
        won = PlayerPrefManager::GetChrismasLevel(), starPrefix = "ChrismasStars";
    else
        won = PlayerPrefManager::GetLevel(), starPrefix = "Stars";
    if (won % 5 == 0 && won >= 2)
        Switch(RateUsPanel, true);
    Switch(gameWinPanel, true);
    // ballCounter is the balls already taken out of play: a shot that won within 2 s of leaving
    // the sling is not counted yet (its ReNew is due 4 s after the shot). No win earns fewer than 2.
    int stars = ballCounter > howManyBallsAreGiven / 2 ? 2 : 3;
    if (stars == 2)
        StartRoutine(GiveTwoStars());
    else
        StartRoutine(GiveThreeStars());
    GetScene().GetPrefs().SetInt(PlayerPrefManager::NumberedKey(starPrefix, won), stars);
    engine::Trace::Get().Event("outcome", {{"result", "win"}, {"stars", stars}, {"coins", m_coinsBanked}});
}

engine::Routine GameManager::GiveThreeStars()
{
    return ShowStars(3);
}

engine::Routine GameManager::GiveTwoStars()
{
    return ShowStars(2);
}

engine::Routine GameManager::ShowStars(size_t count)
{
    for (size_t i = 0; i < count; ++i)
    {
        if (i > 0)
            co_await engine::WaitSeconds{0.5f};
        if (i < star.size())
            Switch(star[i], true);
        if (engine::AudioSource* source = audioSource.Get(); source && starSound.IsSet())
            source->PlayOneShot(starSound, 1.0f);
    }
}

void GameManager::LevelFailed()
{
    isLevelFailed = true;
    Switch(gameOverPanel, true);
    if (engine::AudioSource* source = audioSource.Get(); source && gameLoseSound.IsSet())
        source->PlayOneShot(gameLoseSound, 1.0f);
    engine::Trace::Get().Event("outcome", {{"result", "loss"}, {"stars", 0}, {"coins", 0}});
}

void GameManager::NextLevel()
{
    // Read from the store and written back plus one (saturating: a huge saved index stays huge).
    if (ActiveChap == "Breakable")
        PlayerPrefManager::AddInt("BreakableLevel", 1);
    else if (ActiveChap == "Chrismas")
        PlayerPrefManager::AddInt("ChrismasLevel", 1);
    else
        PlayerPrefManager::AddInt("Level", 1);
    // Past the chapter's last level, the next start-up picks a level at random.
    GetScene().GetHost().LoadScene("Main");
}

void GameManager::RestartGame()
{
    GetScene().GetHost().LoadScene("Main");
}

void GameManager::MainMenu()
{
    engine::ISceneHost& e = GetScene().GetHost();
    if (e.HasSceneNamed("MainMenu"))
    {
        e.LoadScene("MainMenu");
        return;
    }
    // Until the content has a menu scene the player is not left in an empty one.
    engine::Log::Line("no scene named 'MainMenu'; reloading 'Main'");
    e.LoadScene("Main");
}

void GameManager::RateUs(std::string link)
{
    GetScene().GetDevice().OpenURL(link);
}

} // namespace game
