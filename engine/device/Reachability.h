#pragma once
#include "engine/device/Device.h"
#include <vector>

namespace engine
{

/// What reachability needs to know of one network interface address.
struct InterfaceState
{
    unsigned flags = 0; ///< IFF_* flags
    int family = 0;     ///< AF_INET, AF_INET6, AF_PACKET, ...
};

/// True when some interface is up and running, is not loopback and has an IPv4 or IPv6 address.
bool AnyUsableInterface(const std::vector<InterfaceState>& interfaces);

/// The device's own report from its network interfaces (getifaddrs); no connection is tried.
class InterfaceReachability : public IReachability
{
public:
    bool IsReachable() override;
};

} // namespace engine
