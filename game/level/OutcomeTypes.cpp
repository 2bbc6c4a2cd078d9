/*
 * Registers WinCelebration with the type registry, so that scene content can set its sprites and
 * its flight values by name.
 */
#include "game/level/OutcomeTypes.h"
#include "engine/core/TypeRegistry.h"
#include "game/level/WinCelebration.h"

namespace game
{

void RegisterOutcomeTypes()
{
    // OnEnable builds pieces from sprites, count and size only while there are none; the launch
    // values are read again at each launch.
    engine::TypeRegistry::Get()
        .Register<WinCelebration>("WinCelebration")
        .Asset("sprites", &WinCelebration::sprites, "sprite")
        .Field("origins", &WinCelebration::origins)
        .Field("aim", &WinCelebration::aim)
        .Field("count", &WinCelebration::count)
        .Field("speed", &WinCelebration::speed)
        .Field("spread", &WinCelebration::spread)
        .Field("gravity", &WinCelebration::gravity)
        .Field("lifetime", &WinCelebration::lifetime)
        .Field("size", &WinCelebration::size)
        .Field("loop", &WinCelebration::loop);
}

} // namespace game
