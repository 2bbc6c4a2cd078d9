/*
 * Ties GameManager's members to text names in the engine's type registry, in one chained call.
 * Field and Asset entries pair a name with a data member, Op entries pair a name with a method.
 * The same strings are used elsewhere: the turns and the controls schedule methods by name through
 * Invoke, and the back-key check looks for a binding whose component is "GameManager" and whose op
 * is "CancelTouch". Renaming a member therefore means going through these strings too, as the
 * compiler does not compare the text with the member it stands beside.
 */
#include "game/level/GameManagerType.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/ui/Text.h"
#include "game/level/CameraFollow.h"
#include "game/level/GameManager.h"
#include "game/slingshot/Trajectory.h"

namespace game
{

// The engine and game headers included above supply the types that GameManager.h only
// forward-declares for its Ref members.
void RegisterGameManagerType()
{
    // State the game sets while running, such as ballCounter, isLevelPassed, touchController and
    // the static flags, is not registered. howManyBallsAreGiven is, because BallsForLevel can
    // answer -1 to keep the editor's value. ballUi holds plain strings, so it goes through Asset
    // with the kind "sprite" instead of Field. StartLevel, ReNew, MultiGameOver, LevelCompleted
    // and LevelFailed must stay among the operations under these names, as they are the ones
    // passed to Invoke.
    engine::TypeRegistry::Get()
        .Register<GameManager>("GameManager")
        .Field("chapter1", &GameManager::chapter1)
        .Field("chapter2", &GameManager::chapter2)
        .Field("chapter3", &GameManager::chapter3)
        .Field("Environment1", &GameManager::Environment1)
        .Field("Environment2", &GameManager::Environment2)
        .Field("Environment3", &GameManager::Environment3)
        .Field("balls", &GameManager::balls)
        .Field("levels", &GameManager::levels)
        .Field("Breakablelevels", &GameManager::Breakablelevels)
        .Field("Chrismaslevels", &GameManager::Chrismaslevels)
        .Field("star", &GameManager::star)
        .Field("Extraball", &GameManager::Extraball)
        .Field("ballsUi", &GameManager::ballsUi)
        .Field("ball", &GameManager::ball)
        .Asset("ballUi", &GameManager::ballUi, "sprite")
        .Field("RateUsPanel", &GameManager::RateUsPanel)
        .Field("gameWinPanel", &GameManager::gameWinPanel)
        .Field("gameOverPanel", &GameManager::gameOverPanel)
        .Field("gameWinEffect", &GameManager::gameWinEffect)
        .Field("touchButtton", &GameManager::touchButtton)
        .Field("slingShotStretchObject", &GameManager::slingShotStretchObject)
        .Field("slingShotReleasedObject", &GameManager::slingShotReleasedObject)
        .Field("ballPosition", &GameManager::ballPosition)
        .Field("slingShot", &GameManager::slingShot)
        .Field("trajectoryNew", &GameManager::trajectoryNew)
        .Field("myCamera", &GameManager::myCamera)
        .Field("frontSling", &GameManager::frontSling)
        .Field("backSling", &GameManager::backSling)
        .Field("levelText", &GameManager::levelText)
        .Field("coinText", &GameManager::coinText)
        .Field("Tap", &GameManager::Tap)
        .Field("cameraFollowScript", &GameManager::cameraFollowScript)
        .Field("howManyBallsAreGiven", &GameManager::howManyBallsAreGiven)
        .Field("slingShotStretchAudio", &GameManager::slingShotStretchAudio)
        .Field("slingShotReleasedAudio", &GameManager::slingShotReleasedAudio)
        .Field("explosionClip", &GameManager::explosionClip)
        .Field("gameWinSound", &GameManager::gameWinSound)
        .Field("starSound", &GameManager::starSound)
        .Field("bigBallHitGroundSound", &GameManager::bigBallHitGroundSound)
        .Field("gameLoseSound", &GameManager::gameLoseSound)
        .Field("Music", &GameManager::Music)
        .Field("MultiBallCanvas", &GameManager::MultiBallCanvas)
        .Op("StartLevel", &GameManager::StartLevel)
        .Op("TouchControl", &GameManager::TouchControl)
        .Op("CancelTouch", &GameManager::CancelTouch)
        .Op("PauseGame", &GameManager::PauseGame)
        .Op("ResumeGame", &GameManager::ResumeGame)
        .Op("MultiBallPanel", &GameManager::MultiBallPanel)
        .Op("DeActivateMultiPanel", &GameManager::DeActivateMultiPanel)
        .Op("ShowNative", &GameManager::ShowNative)
        .Op("HideNative", &GameManager::HideNative)
        .Op("ReNew", &GameManager::ReNew)
        .Op("MultiGameOver", &GameManager::MultiGameOver)
        .Op("LevelCompleted", &GameManager::LevelCompleted)
        .Op("LevelFailed", &GameManager::LevelFailed)
        .Op("NextLevel", &GameManager::NextLevel)
        .Op("RestartGame", &GameManager::RestartGame)
        .Op("MainMenu", &GameManager::MainMenu)
        .Op("RateUs", &GameManager::RateUs)
        .Op("ClearPlayerPref", &GameManager::ClearPlayerPref);
}

} // namespace game
