#pragma once
#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/content/TemplateRef.h"
#include "engine/core/SceneObject.h"
#include <string>
#include <vector>

namespace engine
{
class AudioSource;
class Camera;
class LineRenderer;
class Text;
} // namespace engine

namespace game
{

class CameraFollow;
class Trajectory;

/// The level controller of the game scene: picks the chapter and level from the saved progress,
/// switches their objects on, creates the balls at the slingshot and runs the level's turns.
class GameManager : public engine::Behaviour
{
public:
    using ObjectRef = engine::Ref<engine::SceneObject>;

    ObjectRef chapter1, chapter2, chapter3;
    ObjectRef Environment1, Environment2, Environment3;
    std::vector<ObjectRef> balls;
    std::vector<ObjectRef> levels;
    std::vector<ObjectRef> Breakablelevels;
    std::vector<ObjectRef> Chrismaslevels;
    std::vector<ObjectRef> star;
    ObjectRef Extraball;
    std::vector<ObjectRef> ballsUi;
    std::vector<engine::TemplateRef> ball; ///< template per ball kind
    std::vector<std::string> ballUi; ///< icon sprite per ball kind
    ObjectRef RateUsPanel, gameWinPanel, gameOverPanel, gameWinEffect;
    ObjectRef touchButtton;
    ObjectRef slingShotStretchObject, slingShotReleasedObject;
    ObjectRef ballPosition;
    ObjectRef slingShot;
    engine::Ref<Trajectory> trajectoryNew;
    engine::Ref<engine::Camera> myCamera;
    engine::Ref<engine::LineRenderer> frontSling, backSling;
    engine::Ref<engine::Text> levelText;
    engine::Ref<engine::Text> coinText;
    ObjectRef Tap;
    int ballCounter = 0;
    engine::Ref<CameraFollow> cameraFollowScript;
    int level = 0;
    int howManyBallsAreGiven = 0;
    int selectedBall = 0;
    bool isLevelPassed = false;
    bool isLevelFailed = false;
    /// The touch control's state for the ball's launcher: 1 held, 0 let go, kTouchCancelled called
    /// off (the launcher puts the ball back to rest), -1 nothing new.
    int touchController = -1;
    static constexpr int kTouchCancelled = 2;
    engine::ClipRef slingShotStretchAudio, slingShotReleasedAudio;
    engine::ClipRef explosionClip, gameWinSound, starSound, bigBallHitGroundSound;
    engine::ClipRef gameLoseSound; ///< played when the game-over panel opens
    engine::Ref<engine::AudioSource> audioSource;
    ObjectRef Music;
    ObjectRef MultiBallCanvas;
    std::string ActiveChap;

    static bool isGameOver;
    static bool isGameCompleted;
    static int coinCounter;
    static bool resetCamera;
    static bool stopBaloon;
    static bool isPressed;

    void OnCreate() override;
    void OnStart() override;

    /// Decides the ball kind and count, switches the level object on and creates the balls.
    /// Run again (DeActivateMultiPanel), it first removes the balls of the earlier run.
    void StartLevel();
    /// The touch control: 1 when pressed, 0 when released. Shows the stretched or the resting sling;
    /// a press sounds the sling's stretch (slingShotStretchAudio).
    void TouchControl(int control);
    /// The touch control's press ended without a release (the app left the screen, Back opened a
    /// panel): the aim is called off and the sling shows its resting look; no shot, no ball used.
    void CancelTouch();
    /// Deletes every saved key and reloads the game scene.
    void ClearPlayerPref();

    // In-level controls (GameManagerControls.cpp).
    /// Does nothing; the time scale stays as it is (the pause button freezes through MultiPanel).
    void PauseGame();
    /// Sets the time scale to 1.
    void ResumeGame();
    /// Shows MultiBallCanvas; the game keeps running.
    void MultiBallPanel();
    /// Hides MultiBallCanvas, runs StartLevel again as a zero-delay scheduled call, time scale 1.
    void DeActivateMultiPanel();
    /// Does nothing (no native ad on this platform).
    void ShowNative();
    /// Does nothing.
    void HideNative();

    // Turns (GameManagerTurns.cpp).
    /// The frame step, in this order: the coin text; a shot (touch control hidden, next ball in
    /// 4 s); a loss (game-over panel in 2.1 s) unless the win is registered; a win (sound, coins
    /// banked, effect, win panel in 2 s) unless the loss is shown.
    void OnUpdate() override;
    /// Takes the ball just shot out of play and brings the next one, or notices the balls ran out.
    void ReNew();
    /// Sets isGameOver (the multi-ball levels' late loss).
    void MultiGameOver();
    /// A TNT went off (TntManager tells it as it explodes): explosionClip, once.
    void TntExploded();

    // Level outcome (GameManagerOutcome.cpp).
    /// The win panel (and the rate-us panel on levels 5, 10, 15, ...), 2 or 3 stars shown one by
    /// one and saved under the active chapter's star key of the level just won.
    void LevelCompleted();
    /// Shows the three stars 0.5 s apart, each with starSound.
    engine::Routine GiveThreeStars();
    /// Shows the first two stars 0.5 s apart, each with starSound.
    engine::Routine GiveTwoStars();
    /// The first `count` stars of the win panel, one every 0.5 s, each with its sound.
    engine::Routine ShowStars(size_t count);
    /// Marks the level lost and shows the game-over panel.
    void LevelFailed();
    /// Adds 1 to the active chapter's saved level (only that key) and reloads the game scene.
    void NextLevel();
    /// Reloads the game scene: same chapter, same level.
    void RestartGame();
    /// Loads the menu scene; while the content has none, reloads the game scene and logs it.
    void MainMenu();
    /// Opens `link` with the platform's link opener.
    void RateUs(std::string link);

    /// Balls given on a level index of the active chapter; -1 keeps the editor value (index > 102).
    static int BallsForLevel(int levelIndex);

private:
    void SelectChapter();
    void ApplySoundSetting();
    std::vector<ObjectRef>& ActiveLevelList();
    void SaveActiveLevel(int value);
    void RemoveEarlierBalls();
    void RegisterWin();
    int m_coinsBanked = 0; ///< the coins added to the balance when the win was registered
};

} // namespace game
