/*
 * Enters the split and ball behaviours in the engine's type registry, each under its class name
 * with the fields listed for it.
 */
#include "game/slingshot/BallBehaviourTypes.h"
#include "engine/core/TypeRegistry.h"
#include "game/slingshot/BallVelocity.h"
#include "game/slingshot/BigBallController.h"
#include "game/slingshot/SelfDestruction.h"
#include "game/slingshot/SpawnBalls.h"
#include "game/slingshot/SplitSound.h"

namespace game
{

void RegisterBallBehaviourTypes()
{
    engine::TypeRegistry& r = engine::TypeRegistry::Get();
    r.Register<SpawnBalls>("SpawnBalls")
        .Field("extraBall", &SpawnBalls::extraBall)
        .Field("SpawnPosition", &SpawnBalls::SpawnPosition);
    r.Register<SplitSound>("SplitSound").Field("SplitSounds", &SplitSound::SplitSounds);
    // The timer and direction flag are not listed, as OnStart sets them.
    r.Register<BallVelocity>("BallVelocity").Field("value", &BallVelocity::value);
    // A clip given here lasts only if OnStart finds no GameManager.
    r.Register<BigBallController>("BigBallController")
        .Field("woodHitSound", &BigBallController::woodHitSound);
    r.Register<SelfDestruction>("SelfDestruction");
}

} // namespace game
