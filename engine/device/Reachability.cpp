/*
 * Judges whether the device looks online from its list of interface addresses, by their flags and
 * families alone.
 */
#include "engine/device/Reachability.h"
#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

namespace engine
{

bool AnyUsableInterface(const std::vector<InterfaceState>& interfaces)
{
    for (const InterfaceState& i : interfaces)
    {
        bool up = (i.flags & IFF_UP) && (i.flags & IFF_RUNNING);
        bool addressed = i.family == AF_INET || i.family == AF_INET6;
        if (up && !(i.flags & IFF_LOOPBACK) && addressed)
            return true;
    }
    return false;
}

bool InterfaceReachability::IsReachable()
{
    ifaddrs* list = nullptr;
    // A failed listing counts as offline.
    if (getifaddrs(&list) != 0)
        return false;
    std::vector<InterfaceState> states;
    // An entry may come without an address; it gets family 0, which AnyUsableInterface turns down.
    for (ifaddrs* a = list; a; a = a->ifa_next)
        states.push_back({a->ifa_flags, a->ifa_addr ? a->ifa_addr->sa_family : 0});
    freeifaddrs(list);
    return AnyUsableInterface(states);
}

} // namespace engine
