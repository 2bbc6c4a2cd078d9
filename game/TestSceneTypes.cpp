/*
 * Exposes BallController and TestLevelLoader to content by name, tying each field string to the
 * member it fills.
 */
#include "game/TestSceneTypes.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "game/level/TestLevelLoader.h"
#include "game/slingshot/BallController.h"

namespace game
{

void RegisterTestSceneTypes()
{
    // Ranges are not enforced here: the "sandbox" content check tests the delay, the drag distance
    // and the references.
    engine::TypeRegistry::Get()
        .Register<BallController>("BallController")
        .Field("myCamera", &BallController::myCamera)
        .Field("rb", &BallController::rb)
        .Field("hook", &BallController::hook)
        .Field("releaseDelay", &BallController::releaseDelay)
        .Field("maxDragDistance", &BallController::maxDragDistance);
    // Reload is registered as an operation so that content can call it by name.
    engine::TypeRegistry::Get()
        .Register<TestLevelLoader>("TestLevelLoader")
        .Field("levels", &TestLevelLoader::levels)
        .Field("levelText", &TestLevelLoader::levelText)
        .Op("Reload", &TestLevelLoader::Reload);
}

} // namespace game
