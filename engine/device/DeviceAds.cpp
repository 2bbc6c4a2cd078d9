#include "engine/device/Device.h"
#include "engine/device/MainThreadAdSdk.h"
#include "engine/device/SimulatedAdNetwork.h"

namespace engine
{

namespace
{
/// What "offline" makes the device report: no network, whatever the interfaces say.
struct NoNetwork : IReachability
{
    bool IsReachable() override { return false; }
};
} // namespace

void Device::UseSimulatedAds(const SimulatedAdSettings& settings)
{
    // The old SDK's thread stops (and stops posting) before the new one exists.
    ads.reset();
    ads = std::make_unique<MainThreadAdSdk>(std::make_unique<SimulatedAdNetwork>(settings), mainThread);
    if (settings.fill == SimulatedAdSettings::Fill::Offline)
        reachability = std::make_unique<NoNetwork>();
}

void Device::DeliverEvents(float realSeconds)
{
    network.Tick(reachability.get(), realSeconds);
    if (ads)
        ads->Pump(realSeconds);
    mainThread.Drain();
}

} // namespace engine
