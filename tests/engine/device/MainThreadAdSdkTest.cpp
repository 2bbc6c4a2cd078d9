/*
 * Loads two rewarded ads on the headless device and destroys one before its result arrives. The
 * kept ad's callback must wait for DeliverEvents and run on the calling thread, and the destroyed
 * ad's must not run.
 */
#include "engine/device/Device.h"
#include <gtest/gtest.h>
#include <thread>

TEST(DeviceAds, EventsRunOnTheMainThreadWhenDeliveredAndNotForADroppedAd)
{
    auto device = engine::Device::CreateHeadless();
    std::thread::id main = std::this_thread::get_id();
    int keptLoads = 0, droppedLoads = 0;
    bool onMain = true;
    auto kept = device->ads->CreateRewardedAd("a");
    auto dropped = device->ads->CreateRewardedAd("b");
    engine::RewardedAdEvents k, d;
    k.loaded = [&]
    {
        ++keptLoads;
        onMain = onMain && std::this_thread::get_id() == main;
    };
    d.loaded = [&] { ++droppedLoads; };
    kept->SetEvents(k);
    dropped->SetEvents(d);
    kept->LoadAd({});
    dropped->LoadAd({});
    dropped.reset();
    // 90 steps make 1.5 s of simulated time for the load to complete.
    for (int i = 0; i < 90; ++i)
        device->ads->Pump(1.0f / 60.0f); // the network reports; nothing is handed over yet
    EXPECT_EQ(keptLoads, 0);
    EXPECT_GE(device->mainThread.Pending(), 1u);
    device->DeliverEvents(0.0f);
    EXPECT_EQ(keptLoads, 1);
    EXPECT_TRUE(onMain);
    EXPECT_EQ(droppedLoads, 0);
}
