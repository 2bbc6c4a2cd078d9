// The multi-ball split of the flying ball. The multi-ball levels bring it; until then a tap in
// flight does nothing and these operations are there for the bindings that will call them.
#include "game/slingshot/ProjectileController.h"

namespace game
{

void ProjectileController::SplitTrigger() {}

void ProjectileController::SpawnBalls() {}

void ProjectileController::DestroyingMulti() {}

void ProjectileController::TapToReleaseMultiBalls() {}

} // namespace game
