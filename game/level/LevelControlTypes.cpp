#include "game/level/LevelControlTypes.h"
#include "engine/core/TypeRegistry.h"
#include "game/level/CameraFollow.h"
#include "game/level/GameManager.h"
#include "game/level/HandDemo.h"
#include "game/level/MultiPanel.h"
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
    r.Register<MultiPanel>("MultiPanel")
        .Field("MultiBallPanel", &MultiPanel::MultiBallPanel)
        .Field("gm", &MultiPanel::gm)
        .Op("MultiBallPanle", &MultiPanel::MultiBallPanle)
        .Op("DeActivateMultiPanle", &MultiPanel::DeActivateMultiPanle)
        .Op("PauseGame", &MultiPanel::PauseGame)
        .Op("ResumeGame", &MultiPanel::ResumeGame);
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
