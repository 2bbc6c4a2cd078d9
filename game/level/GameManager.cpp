/*
 * Sets up a level and holds the state shared during play. OnCreate reads the active chapter first,
 * because it decides which scenery is shown, which saved level number is used and which list of
 * level objects StartLevel picks from. StartLevel then settles ball kind, level and ball count in
 * that order, clones the balls at the slingshot and hands the first to CameraFollow. OnStart
 * resets the counters and flags for the new run, and the touch methods swap the slingshot's two
 * looks.
 */
#include "game/level/GameManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/time/Clock.h"
#include "engine/prefs/PrefStore.h"
#include "engine/device/Device.h"
#include "engine/core/SceneHost.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/level/CameraFollow.h"
#include "game/progress/PlayerPrefManager.h"
#include "game/sound/SoundVolumes.h"

namespace game
{

// Static, so these outlive a scene load and carry their values into the next one unless reset.
// OnStart resets the run's results, and CameraFollow lowers resetCamera when its glide ends.
bool GameManager::isGameOver = false;
bool GameManager::isGameCompleted = false;
int GameManager::coinCounter = 0;
bool GameManager::resetCamera = false;
bool GameManager::stopBaloon = false;
bool GameManager::isPressed = false;

namespace
{
void Switch(const GameManager::ObjectRef& ref, bool on)
{
    if (engine::SceneObject* o = ref.Get())
        o->SetActive(on);
}
} // namespace

void GameManager::OnCreate()
{
    ActiveChap = PlayerPrefManager::GetCurrentActiveChapter();
    SelectChapter();
    isGameOver = false;
    ApplySoundSetting();
    StartLevel();
}

void GameManager::SelectChapter()
{
    bool breakable = ActiveChap == "Breakable";
    bool chrismas = ActiveChap == "Chrismas";
    // Any name other than the two tested counts as the main chapter; ActiveLevelList and
    // SaveActiveLevel fall through the same way, so a new chapter has to be added in all three.
    bool jungle = !breakable && !chrismas;
    Switch(Environment1, jungle);
    Switch(Environment2, breakable);
    Switch(Environment3, chrismas);
    Switch(chapter1, jungle);
    Switch(chapter2, breakable);
    Switch(chapter3, chrismas);
    if (breakable)
        level = PlayerPrefManager::GetBreakableLevel();
    else if (chrismas)
        level = PlayerPrefManager::GetChrismasLevel();
    else
        level = PlayerPrefManager::GetLevel();
}

void GameManager::ApplySoundSetting()
{
    // The stored value works as a mute flag: 0 plays, anything else silences the listener and
    // switches the Music object off.
    bool muted = GetScene().GetPrefs().GetInt("Music") != 0;
    GetScene().GetAudio().SetListenerVolume(muted ? 0.0f : 1.0f);
    Switch(Music, !muted);
}

std::vector<GameManager::ObjectRef>& GameManager::ActiveLevelList()
{
    if (ActiveChap == "Breakable")
        return Breakablelevels;
    if (ActiveChap == "Chrismas")
        return Chrismaslevels;
    return levels;
}

void GameManager::SaveActiveLevel(int value)
{
    if (ActiveChap == "Breakable")
        PlayerPrefManager::SetBreakableLevel(value);
    else if (ActiveChap == "Chrismas")
        PlayerPrefManager::SetChrismasLevel(value);
    else
        PlayerPrefManager::SetLevel(value);
}

// Takes the zero-based level index, one less than the number on the label, and gives the ball
// count, or -1 for no rule, in which case StartLevel keeps the count it already has.
int GameManager::BallsForLevel(int index)
{
    static constexpr int kMultiBallLevels[] = {3, 4, 2, 3, 3, 3, 4, 3, 2, 3, 4, 5, 4, 5, 5, 5, 5, 5}; // 85..102
    if (index < 10)
        return 6;
    if (index < 30)
        return 5;
    if (index < 40)
        return 6;
    if (index < 60)
        return 7;
    if (index < 70)
        return 6;
    if (index < 80)
        return 7;
    if (index < 85)
        return 5;
    // The table starts at index 85: level 85 reads entry 0 and gets 3 balls, level 91 reads entry
    // 6 and gets 4, and 102 reads the last. Moving either limit means changing the table with it.
    if (index <= 102)
        return kMultiBallLevels[index - 85];
    return -1;
}

void GameManager::RemoveEarlierBalls()
{
    // A second start-up must not leave the first set of balls in the scene.
    engine::Scene& scene = GetScene();
    for (ObjectRef& b : balls)
    {
        if (engine::SceneObject* o = b.Get())
            scene.Destroy(o);
        // Emptied as well, so slots beyond the new ball count do not keep pointing at balls being
        // destroyed.
        b = nullptr;
    }
}

void GameManager::StartLevel()
{
    // 1. Ball kind: the multi-ball kind while the main chapter's level is 85 to 99, whatever chapter is played.
    int mainLevel = PlayerPrefManager::GetLevel();
    if (mainLevel >= 85 && mainLevel <= 99)
        selectedBall = 5;
    else
        selectedBall = PlayerPrefManager::GetSelectBall();
    if (selectedBall < 0 || selectedBall >= static_cast<int>(ball.size()))
    {
        engine::Log::Line("SelectedBall " + std::to_string(selectedBall) + " is not a ball kind; using ball 0");
        selectedBall = 0;
    }

    // 2. The level object.
    std::vector<ObjectRef>& list = ActiveLevelList();
    if (ActiveChap != "Breakable" && ActiveChap != "Chrismas")
        level = PlayerPrefManager::GetLevel();
    if (level < 0)
    {
        engine::Log::Line("saved level " + std::to_string(level) + " is negative; using level 0");
        level = 0;
        // Saved back so that the next start-up does not meet the negative number again.
        SaveActiveLevel(level);
    }
    int n = static_cast<int>(list.size());
    if (n == 0)
    {
        engine::Log::Line("this chapter has no level objects");
        return;
    }
    if (level <= n - 1)
    {
        if (levelText)
            levelText->SetText("Lvl : " + std::to_string(level + 1));
        Switch(list[static_cast<size_t>(level)], true);
    }
    else
    {
        engine::Log::Line("LevelNo" + std::to_string(level));
        if (levelText)
            levelText->SetText("Lvl : " + std::to_string(level + 1));
        // The label is already set and keeps the number past the end, while the drawn index is
        // what gets played, saved and used for the ball count. With 40 level objects and 40 saved,
        // it reads "Lvl : 41" over an earlier level, and the next start-up loads that earlier
        // level under its own number.
        level = GetScene().GetDevice().random.Range(0, n - 1);
        SaveActiveLevel(level);
        Switch(list[static_cast<size_t>(level)], true);
    }

    // 3. Balls given.
    int given = BallsForLevel(level);
    // Without a rule the count already held stands; if that is not positive either, start-up ends
    // here, before earlier balls are removed.
    if (given >= 0)
        howManyBallsAreGiven = given;
    else if (howManyBallsAreGiven <= 0)
        return;

    // 4. The balls, all at the slingshot; only ball 0 stays live.
    RemoveEarlierBalls();
    engine::Vec3 at = ballPosition ? ballPosition->transform.GetPosition() : engine::Vec3{};
    int slots = static_cast<int>(balls.size());
    if (howManyBallsAreGiven > slots)
        engine::Log::Line("only " + std::to_string(slots) + " ball slots for " + std::to_string(howManyBallsAreGiven) +
                          " balls");
    // Stops at the slots there are, so each clone has a place in balls where RemoveEarlierBalls
    // can find it.
    for (int i = 0; i < howManyBallsAreGiven && i < slots; ++i)
    {
        engine::SceneObject* clone =
            GetScene().GetHost().Instantiate(ball[static_cast<size_t>(selectedBall)].name, at, 0.0f);
        balls[static_cast<size_t>(i)] = clone;
        if (!clone)
            continue;
        if (i == 0)
        {
            // This reference also tells CameraZoom which ball is in play, and so when zooming is
            // allowed.
            if (cameraFollowScript)
                cameraFollowScript->Player = clone;
        }
        else
            clone->SetActive(false);
    }

    // 5. Icons of the balls still to come.
    if (howManyBallsAreGiven >= 2)
        for (int i = 1; i < howManyBallsAreGiven && i < static_cast<int>(ballsUi.size()); ++i)
            if (engine::SceneObject* icon = ballsUi[static_cast<size_t>(i)].Get())
            {
                // Counting starts at 1 because ball 0 is already in the sling: 5 balls light icons
                // 1 to 4, as far as ballsUi reaches. A kind without a sprite leaves the icon's own
                // picture.
                icon->SetActive(true);
                if (auto* image = icon->GetComponent<engine::Image>();
                    image && selectedBall < static_cast<int>(ballUi.size()))
                    image->SetSprite(ballUi[static_cast<size_t>(selectedBall)]);
            }
}

void GameManager::OnStart()
{
    // A scene left while paused would otherwise start with time standing still.
    GetScene().GetClock().SetTimeScale(1.0f);
    ballCounter = 0;
    coinCounter = 0;
    isGameOver = false;
    isGameCompleted = false;
    isLevelPassed = false;
    isLevelFailed = false;
    stopBaloon = false;
    audioSource = GetSceneObject()->GetComponent<engine::AudioSource>();
    touchController = -1;
}

// 1 means the sling is being stretched, with its sound if a source and clip are set; any other
// value shows it released.
void GameManager::TouchControl(int control)
{
    touchController = control;
    if (engine::AudioSource* source = audioSource.Get(); source && control == 1 && slingShotStretchAudio.IsSet())
        source->PlayOneShot(slingShotStretchAudio, 1.0f);
    Switch(slingShotStretchObject, control == 1);
    Switch(slingShotReleasedObject, control != 1);
}

// Shows the sling released as TouchControl does for values other than 1, but records
// kTouchCancelled as the touch state.
void GameManager::CancelTouch()
{
    touchController = kTouchCancelled;
    Switch(slingShotStretchObject, false);
    Switch(slingShotReleasedObject, true);
}

void GameManager::ClearPlayerPref()
{
    GetScene().GetPrefs().DeleteAll();
    // The volumes go back to full with their keys, before the reloaded scene's music starts.
    game::ApplySoundSettings(GetScene().GetPrefs(), GetScene().GetAudio());
    GetScene().GetHost().LoadScene("Main");
}

} // namespace game
