#pragma once
#include "app/Options.h"
#include "engine/device/SimulatedAdNetwork.h"

namespace app
{

/// The simulated ad network that the command line asks for: --ads (fill, "ok" by default),
/// --ad-load-seconds, and the clock: the engine's frames when headless (the same run gives the
/// same events), the wall clock in a window.
engine::SimulatedAdSettings SimulatedAdsFor(const Options& options);

} // namespace app
