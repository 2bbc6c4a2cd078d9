/*
 * Enters three slingshot behaviours in the engine's shared type registry, each under a string name
 * with the fields and operations that can be reached by name. The strings are independent of the
 * C++ identifiers: renaming a member in code leaves its registered name as it was, and changing a
 * string breaks whatever looks the member up by it.
 */
#include "game/slingshot/SlingshotTypes.h"
#include "engine/core/TypeRegistry.h"
#include "game/slingshot/ProjectileController.h"
#include "game/slingshot/ProjectilePredictor.h"
#include "game/slingshot/Trajectory.h"

namespace game
{

void RegisterSlingshotTypes()
{
    engine::TypeRegistry& r = engine::TypeRegistry::Get();
    r.Register<ProjectileController>("ProjectileController")
        .Field("throwSpeed", &ProjectileController::throwSpeed)
        .Field("extraBall", &ProjectileController::extraBall)
        .Field("SplitBallsSound", &ProjectileController::SplitBallsSound)
        .Field("stretchLimit", &ProjectileController::stretchLimit)
        .Field("rb", &ProjectileController::rb)
        .Op("GetInputForProjectile", &ProjectileController::GetInputForProjectile)
        .Op("SpawnBalls", &ProjectileController::SpawnBalls)
        .Op("DestroyingMulti", &ProjectileController::DestroyingMulti)
        .Op("TapToReleaseMultiBalls", &ProjectileController::TapToReleaseMultiBalls);
    // The dot count, the dot list and the two working values are left out because OnStart and
    // updateDots overwrite them. The odd capitals of "SHow" are part of the registered name.
    r.Register<Trajectory>("Trajectory")
        .Field("dotsParent", &Trajectory::dotsParent)
        .Field("dotPrefab", &Trajectory::dotPrefab)
        .Field("dotSpacing", &Trajectory::dotSpacing)
        .Field("minDotScale", &Trajectory::minDotScale)
        .Field("maxDotScale", &Trajectory::maxDotScale)
        .Op("SHow", &Trajectory::SHow)
        .Op("Hide", &Trajectory::Hide);
    // The countdown, `launched` and the body reference are not registered; they start from their
    // defaults, and OnCreate fills the reference. Launch does not look at `launched`, so calling
    // it by name during the delay throws the body early and cancels the timed throw.
    r.Register<ProjectilePredictor>("ProjectilePredictor")
        .Field("trajectoryDotPrefab", &ProjectilePredictor::trajectoryDotPrefab)
        .Field("LAUNCH_VELOCITY", &ProjectilePredictor::LAUNCH_VELOCITY)
        .Field("INITIAL_POSITION", &ProjectilePredictor::INITIAL_POSITION)
        .Field("GRAVITY", &ProjectilePredictor::GRAVITY)
        .Field("NUM_DOTS_TO_SHOW", &ProjectilePredictor::NUM_DOTS_TO_SHOW)
        .Op("Launch", &ProjectilePredictor::Launch);
}

} // namespace game
