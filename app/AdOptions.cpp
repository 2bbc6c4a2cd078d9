/*
 * Overlays the ad options on the engine's default settings; a fill that does not parse leaves the
 * default fill.
 */
#include "app/AdOptions.h"

namespace app
{

engine::SimulatedAdSettings SimulatedAdsFor(const Options& o)
{
    engine::SimulatedAdSettings s;
    if (auto fill = engine::ParseAdFill(o.ads))
        s.fill = *fill;
    if (o.adLoadSeconds)
        s.loadSeconds = *o.adLoadSeconds;
    s.frameDriven = o.headless;
    return s;
}

} // namespace app
