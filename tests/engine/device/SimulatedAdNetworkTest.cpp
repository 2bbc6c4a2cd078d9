/*
 * Plays rewarded ads through a simulated network and checks which events arrive, in what order and
 * on which thread. Each test sets up the settings, creates an ad, hands it a journal's handlers
 * and then loads, shows and closes it while time passes. Time comes either from pumped frames or
 * from the wall clock, and events come either on the network's own thread or inside Pump, and the
 * tests cover these combinations. The handlers must be set before LoadAd, or the first events
 * would go unrecorded.
 */
#include "engine/device/SimulatedAdNetwork.h"
#include <gtest/gtest.h>
#include <mutex>
#include <thread>

namespace
{
using Fill = engine::SimulatedAdSettings::Fill;

/// Every event of one ad, as "name" or "name:code", with the threads they came on.
struct Journal
{
    // Note can run on the network's thread; one lock over both pushes keeps events and threads
    // matched index by index.
    std::mutex mutex;
    std::vector<std::string> events;
    std::vector<std::thread::id> threads;
    void Note(std::string e)
    {
        std::lock_guard<std::mutex> lock(mutex);
        events.push_back(std::move(e));
        threads.push_back(std::this_thread::get_id());
    }
    // The handlers hold a pointer to this journal, so it must stay in place while events can still
    // come. Error codes go into the recorded text, which lets one string comparison check the
    // reason as well as the event.
    engine::RewardedAdEvents Handlers()
    {
        engine::RewardedAdEvents h;
        h.loaded = [this] { Note("loaded"); };
        h.failedToLoad = [this](const engine::AdError& e) { Note("failedToLoad:" + std::to_string(e.code)); };
        h.opening = [this] { Note("opening"); };
        h.failedToShow = [this](const engine::AdError& e) { Note("failedToShow:" + std::to_string(e.code)); };
        h.closed = [this] { Note("closed"); };
        h.userEarnedReward = [this](const engine::AdReward&) { Note("userEarnedReward"); };
        return h;
    }
};

void Pump(engine::SimulatedAdNetwork& net, float seconds)
{
    // Adding 0.5 before the cast rounds to the nearest frame: 0.9 s gives 54 frames even if the
    // float product lands just below 54.
    for (int i = 0; i < static_cast<int>(seconds * 60.0f + 0.5f); ++i)
        net.Pump(1.0f / 60.0f);
}

struct FillCase
{
    Fill fill;
    std::vector<std::string> events;
};
} // namespace

class SimulatedAdFill : public ::testing::TestWithParam<FillCase>
{
};

// Runs one fixed sequence for each fill, so only the expected events differ. The pumps straddle
// the limits: 0.9 s and then 1.1 s around the 1 s load delay, and 3.1 s for the 3 s ad.
TEST_P(SimulatedAdFill, LoadShowWatchAndCloseReportTheirEventsFromTheNetworksThread)
{
    engine::SimulatedAdSettings s;
    s.fill = GetParam().fill;
    s.loadSeconds = 1.0f;
    s.adSeconds = 3.0f;
    engine::SimulatedAdNetwork net(s);
    Journal j;
    auto ad = net.CreateRewardedAd("unit");
    ad->SetEvents(j.Handlers());
    ad->LoadAd(engine::AdRequest{});
    Pump(net, 0.9f);
    EXPECT_TRUE(j.events.empty()) << "nothing before the load delay";
    Pump(net, 0.2f);
    // Called without asking whether the ad loaded, because the NoFill and Offline cases need a
    // Show on an ad that has none to give.
    ad->Show();
    Pump(net, 3.1f);
    // Also runs where no ad came up; the expected lists have no "closed" for those cases.
    net.CloseAd();
    Pump(net, 0.1f);
    EXPECT_EQ(j.events, GetParam().events);
    for (std::thread::id t : j.threads)
        EXPECT_NE(t, std::this_thread::get_id());
}

// The codes tell the causes apart: loading fails with 3 without fill and 2 when offline, showing
// after either failure gives 2, and an ad that loaded but is set to fail on show gives 0.
INSTANTIATE_TEST_SUITE_P(Fills, SimulatedAdFill,
                         ::testing::Values(FillCase{Fill::Ok,
                                                    {"loaded", "opening", "userEarnedReward", "closed"}},
                                           FillCase{Fill::NoFill, {"failedToLoad:3", "failedToShow:2"}},
                                           FillCase{Fill::Offline, {"failedToLoad:2", "failedToShow:2"}},
                                           FillCase{Fill::FailShow, {"loaded", "failedToShow:0"}}));

TEST(SimulatedAdNetwork, ClosingEarlyEarnsNothingAndAnAdShowsOnce)
{
    engine::SimulatedAdSettings s;
    s.loadSeconds = 0.0f;
    s.adSeconds = 3.0f;
    engine::SimulatedAdNetwork net(s);
    Journal j;
    auto ad = net.CreateRewardedAd("");
    ad->SetEvents(j.Handlers());
    ad->LoadAd(engine::AdRequest{});
    Pump(net, 0.1f);
    ASSERT_TRUE(ad->IsLoaded());
    ad->Show();
    Pump(net, 1.0f);
    EXPECT_TRUE(net.IsShown());
    // About one of the three seconds has played, so roughly two are left; the bound of 1.5 leaves
    // slack.
    EXPECT_GT(net.SecondsLeft(), 1.5f);
    // A press that starts off the close control closes nothing, even released on it.
    engine::Vec2 close = engine::SimulatedAdNetwork::CloseControlCenter();
    net.OnOverlayPointer(true, {640.0f, 360.0f});
    net.OnOverlayPointer(false, close);
    EXPECT_TRUE(net.IsShown());
    // With both press and release on the control the ad is gone at once, before another Pump; the
    // recorded "closed" is checked further down.
    net.OnOverlayPointer(true, close);
    net.OnOverlayPointer(false, close);
    EXPECT_FALSE(net.IsShown());
    // Together with the second already played this passes the ad's full length, so a reward still
    // counting down after the close would turn up in the list.
    Pump(net, 3.0f);
    // A used ad answers with code 1, unlike the 2 given for an ad that failed to load.
    ad->Show();
    Pump(net, 0.1f);
    EXPECT_EQ(j.events, (std::vector<std::string>{"loaded", "opening", "closed", "failedToShow:1"}));
}

TEST(SimulatedAdNetwork, OnTheWallClockItReportsWithoutBeingPumped)
{
    engine::SimulatedAdSettings s;
    s.frameDriven = false;
    s.loadSeconds = 0.05f;
    engine::SimulatedAdNetwork net(s);
    Journal j;
    auto ad = net.CreateRewardedAd("");
    ad->SetEvents(j.Handlers());
    ad->LoadAd(engine::AdRequest{});
    // Polls for at least two seconds in 1 ms sleeps, far more than the 0.05 s load needs, and
    // leaves the loop as soon as the ad is loaded.
    for (int i = 0; i < 2000 && !ad->IsLoaded(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_TRUE(ad->IsLoaded());
}

TEST(SimulatedAdNetwork, WithoutAThreadOfItsOwnPumpReportsOnTheCallersThreadAtTheSameFrames)
{
    engine::SimulatedAdSettings s;
    s.ownThread = false;
    s.loadSeconds = 1.0f;
    s.adSeconds = 3.0f;
    engine::SimulatedAdNetwork net(s);
    Journal j;
    auto ad = net.CreateRewardedAd("unit");
    ad->SetEvents(j.Handlers());
    ad->LoadAd(engine::AdRequest{});
    Pump(net, 0.9f);
    EXPECT_TRUE(j.events.empty()) << "nothing before the load delay";
    Pump(net, 0.2f);
    ad->Show();
    // Show by itself delivers nothing here: "opening" has to wait for the next Pump, which is
    // where the handlers run.
    EXPECT_EQ(j.events, std::vector<std::string>{"loaded"}) << "nothing between pumps";
    Pump(net, 3.1f);
    net.CloseAd();
    Pump(net, 0.1f);
    EXPECT_EQ(j.events, (std::vector<std::string>{"loaded", "opening", "userEarnedReward", "closed"}));
    for (std::thread::id t : j.threads)
        EXPECT_EQ(t, std::this_thread::get_id());
}

TEST(SimulatedAdNetwork, OnTheWallClockWithoutAThreadItReportsWhenPumped)
{
    engine::SimulatedAdSettings s;
    s.frameDriven = false;
    s.ownThread = false;
    s.loadSeconds = 0.0f;
    engine::SimulatedAdNetwork net(s);
    Journal j;
    auto ad = net.CreateRewardedAd("");
    ad->SetEvents(j.Handlers());
    ad->LoadAd(engine::AdRequest{});
    // Even with no load delay, LoadAd returns before the ad is loaded, so its handlers are not
    // called from inside LoadAd.
    EXPECT_FALSE(ad->IsLoaded());
    // A step of zero is enough, since no delay is left to wait out and the call itself delivers
    // the event.
    net.Pump(0.0f);
    EXPECT_TRUE(ad->IsLoaded());
    EXPECT_EQ(j.events, std::vector<std::string>{"loaded"});
}
