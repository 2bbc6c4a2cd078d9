/*
 * Ties string names to the members of seven level behaviours in the engine's type registry, so
 * that scene content can set fields and bind operations by name. Each Register call opens a chain
 * of Field and Op calls for one type. The compiler checks the member pointers but not the strings,
 * so changing a string compiles cleanly and still breaks content that uses the old spelling.
 */
#include "game/level/LevelControlTypes.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "game/level/CameraFollow.h"
#include "game/level/CameraZoom.h"
#include "game/level/GameManager.h"
#include "game/level/HandDemo.h"
#include "game/level/LevelOverview.h"
#include "game/level/MultiPanel.h"
#include "game/level/ScreenShake.h"
#include "game/level/TutorialManager.h"

namespace game
{

void RegisterLevelControlTypes()
{
    engine::TypeRegistry& r = engine::TypeRegistry::Get();
    r.Register<CameraFollow>("CameraFollow")
        .Field("Player", &CameraFollow::Player)
        .Field("followspeed", &CameraFollow::followspeed)
        .Op("ReSetCamera", &CameraFollow::ReSetCamera);
    r.Register<CameraZoom>("CameraZoom")
        .Field("camera", &CameraZoom::camera)
        .Field("follow", &CameraZoom::follow)
        .Field("shake", &CameraZoom::shake)
        .Field("margin", &CameraZoom::margin)
        .Field("maxSize", &CameraZoom::maxSize)
        .Field("backSeconds", &CameraZoom::backSeconds);
    // hitSpeed and hitStrength work as a pair in WatchBall, with maxHitStrength as the cap. With
    // the defaults, a velocity change of 15 gives 0.07 * 15 / 10 = 0.105, while 20 gives 0.14 and
    // is cut to 0.11.
    r.Register<ScreenShake>("ScreenShake")
        .Field("follow", &ScreenShake::follow)
        .Field("tntStrength", &ScreenShake::tntStrength)
        .Field("tntSeconds", &ScreenShake::tntSeconds)
        .Field("hitSpeed", &ScreenShake::hitSpeed)
        .Field("hitStrength", &ScreenShake::hitStrength)
        .Field("hitSeconds", &ScreenShake::hitSeconds)
        .Field("maxHitStrength", &ScreenShake::maxHitStrength);
    // CheckOverview compares bindings with the literal strings "LevelOverview" and "Skip", so a
    // new spelling here has to be made there too. The static switch `enabled` is not a field,
    // because the app sets it for all levels at once.
    r.Register<LevelOverview>("LevelOverview")
        .Field("zoom", &LevelOverview::zoom)
        .Field("gameManager", &LevelOverview::gameManager)
        .Field("skipArea", &LevelOverview::skipArea)
        .Field("outSeconds", &LevelOverview::outSeconds)
        .Field("holdSeconds", &LevelOverview::holdSeconds)
        .Field("backSeconds", &LevelOverview::backSeconds)
        .Field("skipSeconds", &LevelOverview::skipSeconds)
        .Op("Skip", &LevelOverview::Skip);
    r.Register<MultiPanel>("MultiPanel")
        .Field("MultiBallPanel", &MultiPanel::MultiBallPanel)
        .Field("gm", &MultiPanel::gm)
        .Op("MultiBallPanle", &MultiPanel::MultiBallPanle)
        .Op("DeActivateMultiPanle", &MultiPanel::DeActivateMultiPanle)
        .Op("PauseGame", &MultiPanel::PauseGame)
        .Op("ResumeGame", &MultiPanel::ResumeGame);
    // `touched` and `level` stay unregistered: OnStart overwrites both, so a value from content
    // would be lost.
    r.Register<TutorialManager>("TutorialManager")
        .Field("hand", &TutorialManager::hand)
        .Field("gameManagerObject", &TutorialManager::gameManagerObject)
        .Op("Touched", &TutorialManager::Touched);
    r.Register<HandDemo>("HandDemo")
        .Field("anchor", &HandDemo::anchor)
        .Field("glove", &HandDemo::glove)
        .Field("ghost", &HandDemo::ghost)
        .Field("pull", &HandDemo::pull)
        .Field("fingertip", &HandDemo::fingertip)
        .Field("period", &HandDemo::period)
        .Field("pressedScale", &HandDemo::pressedScale)
        .Field("ghostAlpha", &HandDemo::ghostAlpha);
}

} // namespace game
