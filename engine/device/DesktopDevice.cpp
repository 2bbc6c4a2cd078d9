#include "engine/device/BrowserServices.h"
#include "engine/device/Device.h"
#include "engine/device/Reachability.h"
#include "engine/device/SimulatedAdNetwork.h"
#include "engine/device/UrlOpener.h"
#include <ctime>

namespace engine
{

std::unique_ptr<Device> Device::CreateDesktop()
{
    auto d = std::make_unique<Device>();
#ifdef __EMSCRIPTEN__
    // A page has neither network interfaces to ask nor an opener program to start.
    d->reachability = std::make_unique<BrowserReachability>();
    d->urlOpener = std::make_unique<BrowserUrlOpener>();
#else
    d->reachability = std::make_unique<InterfaceReachability>();
    d->urlOpener = std::make_unique<SpawnUrlOpener>();
#endif
    d->random.Seed(static_cast<uint64_t>(std::time(nullptr)));
    SimulatedAdSettings ads;
    ads.frameDriven = false;
    d->UseSimulatedAds(ads);
    return d;
}

} // namespace engine
