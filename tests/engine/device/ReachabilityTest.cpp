/*
 * Checks, from made-up interface lists, which combinations of flags and address family count as a
 * usable network connection.
 */
#include "engine/device/Reachability.h"
#include <gtest/gtest.h>
#include <net/if.h>
#include <sys/socket.h>

TEST(ReachabilityTest, NeedsAnAddressedInterfaceThatIsUpRunningAndNotLoopback)
{
    using engine::InterfaceState;
    const unsigned up = IFF_UP | IFF_RUNNING;
    struct Case
    {
        std::vector<InterfaceState> interfaces;
        bool reachable;
    };
    // Each refused row fails for a single reason, such as a missing flag or AF_PACKET, which is a
    // link-level family and not an IP address. One usable interface is enough, even beside a
    // loopback.
    const Case cases[] = {
        {{}, false},
        {{{up | IFF_LOOPBACK, AF_INET}, {up | IFF_LOOPBACK, AF_INET6}}, false},
        {{{IFF_UP, AF_INET}}, false},
        {{{IFF_RUNNING, AF_INET}}, false},
        {{{up, AF_PACKET}}, false},
        {{{up | IFF_LOOPBACK, AF_INET}, {up, AF_INET6}}, true},
        {{{up, AF_INET}}, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(engine::AnyUsableInterface(c.interfaces), c.reachable) << c.interfaces.size();
}
