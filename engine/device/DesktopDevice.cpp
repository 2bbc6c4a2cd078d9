#include "engine/device/Device.h"
#include <ctime>

namespace engine
{

std::unique_ptr<Device> Device::CreateDesktop()
{
    // Real reachability and the xdg-open link opener replace these in the desktop backends.
    auto d = CreateHeadless();
    d->random.Seed(static_cast<uint64_t>(std::time(nullptr)));
    return d;
}

} // namespace engine
