/*
 * Covers the controller's start: how it configures the SDK, which ad unit it asks for, that one
 * controller stays in charge across scene loads, and on which thread ad events arrive. Most checks
 * read the simulated network's record of the calls it received. The threading test instead lets
 * the network report from its own thread and attaches a probe to the controller's loaded event, to
 * see that reports wait in the main thread's queue until a frame runs them.
 */
#include "AdsFixture.h"
#include "engine/core/TypeRegistry.h"
#include <atomic>
#include <chrono>
#include <regex>
#include <thread>

using ads_testing::AdsFixture;

TEST_F(AdsFixture, StartUpConfiguresTheSdkAndAsksForOneAd)
{
    Start();
    auto r = Network().GetRecord();
    EXPECT_TRUE(r.pauseOnBackground);
    EXPECT_EQ(r.configuration.tagForChildDirectedTreatment, engine::ChildDirectedTreatment::Unspecified);
    ASSERT_EQ(r.configuration.testDeviceIds.size(), 2u);
    EXPECT_EQ(r.configuration.testDeviceIds[0], "SIMULATOR");
    // Checks the form alone: 32 digits or capital letters from A to F.
    EXPECT_TRUE(std::regex_match(r.configuration.testDeviceIds[1], std::regex("[0-9A-F]{32}")));
    EXPECT_EQ(r.initializeCalls, 1);
    EXPECT_EQ(r.createdUnits, (std::vector<std::string>{""})) << "the desktop is neither Android nor iOS";
    EXPECT_EQ(r.loads, 1);
    EXPECT_EQ(r.lastRequest.keywords.size(), 1u);
    EXPECT_EQ(r.lastRequest.extras,
              (std::vector<std::pair<std::string, std::string>>{{"color_bg", "9B30FF"}}));
}

TEST_F(AdsFixture, AdUnitFollowsTheTestFlagAndThePlatform)
{
    Start();
    game::AdsController& c = Controller();
    // Distinct values let the table below tell the two production ids from each other and from the
    // test ids.
    c.Andriod_Rewarded_ID = "prod-android";
    c.IOS_Rewarded_ID = "prod-ios";
    using P = engine::Platform;
    struct Case
    {
        bool test;
        P platform;
        std::string unit;
    };
    const Case cases[] = {
        {true, P::Android, c.AndroidTestRewardedID},
        {true, P::IPhonePlayer, c.IOSTestRewardedID},
        {true, P::Other, ""},
        {false, P::Other, ""},
        {false, P::Android, "prod-android"},
        {false, P::IPhonePlayer, "prod-ios"},
    };
    // Without these two checks, a mix-up of the platforms' test ids could pass the table
    // unnoticed.
    EXPECT_FALSE(c.AndroidTestRewardedID.empty());
    EXPECT_NE(c.AndroidTestRewardedID, c.IOSTestRewardedID);
    for (const Case& k : cases)
    {
        c.Test = k.test;
        e.GetDevice().platform = k.platform;
        c.RequestAndLoadRewardedAd();
        // Every request appends a unit, the one from Start() included, so the last entry belongs
        // to this case.
        EXPECT_EQ(Network().GetRecord().createdUnits.back(), k.unit)
            << "Test " << k.test << ", platform " << static_cast<int>(k.platform);
    }
}

TEST_F(AdsFixture, ASecondControllerRemovesItselfAndTheFirstStaysInCharge)
{
    Start();
    // Kept to compare by address after the scene load, which brings in a rival controller.
    game::AdsController* first = game::AdsController::Instance();
    ASSERT_NE(first, nullptr);
    e.LoadScene("AdsSandbox"); // holds a controller of its own
    Run(0.1f);
    EXPECT_EQ(game::AdsController::Instance(), first);
    EXPECT_EQ(e.GetScene().FindObjectsOfType<game::AdsController>().size(), 1u);
    EXPECT_EQ(Network().GetRecord().initializeCalls, 1) << "the copy leaves the SDK alone";
    EXPECT_EQ(Network().GetRecord().loads, 1);
}

namespace
{
/// Records on which thread, and whether inside a frame, a listener list called it.
class ThreadProbe : public engine::Behaviour
{
public:
    void Hit()
    {
        ++calls;
        // Both flags latch: a single call from the wrong thread or outside a frame leaves them
        // false, whatever later calls do.
        onMain = onMain && std::this_thread::get_id() == mainThread;
        inFrame = inFrame && engine->InFrame();
    }
    // Static, so the test can set them before a probe exists.
    static inline std::thread::id mainThread;
    static inline engine::Engine* engine = nullptr;
    int calls = 0;
    bool onMain = true;
    bool inFrame = true;
};
} // namespace

TEST_F(AdsFixture, AdEventsReachTheListenersOnlyOnTheMainThreadDuringTheFrame)
{
    // The binding below names this type and op as strings, so they are registered first.
    engine::TypeRegistry::Get().Register<ThreadProbe>("AdsThreadProbe").Op("Hit", &ThreadProbe::Hit);
    ThreadProbe::mainThread = std::this_thread::get_id();
    ThreadProbe::engine = &e;
    engine::SimulatedAdSettings wall;
    wall.frameDriven = false; // the network's thread reports whenever it likes
    wall.loadSeconds = 0.0f;
    UseAds(wall);
    e.LoadScene("AdsSandbox");
    engine::SceneObject* holder = e.GetScene().CreateObject("Probe");
    auto* probe =
        static_cast<ThreadProbe*>(holder->AddComponent(std::make_unique<ThreadProbe>(), "AdsThreadProbe"));
    engine::Binding b{"Probe", "AdsThreadProbe", "Hit", {}, holder};
    Controller().OnAdLoadedEvent.listeners.push_back(b);

    Frame(); // start-up: the load begins, and the network reports at once from its own thread
    // The deadline makes a report that never comes fail the assertion below instead of hanging the
    // test.
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // Two reports are due, one for the initialisation and one for the load; no frame runs in this
    // loop, so they stay queued.
    while (e.GetDevice().mainThread.Pending() < 2 && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_GE(e.GetDevice().mainThread.Pending(), 2u)
        << "initialised and loaded, waiting for the main thread";
    EXPECT_NE(Network().ThreadId(), ThreadProbe::mainThread);
    EXPECT_EQ(probe->calls, 0) << "nothing reaches a listener between frames";

    // This frame works through the queue; of the two reports, only the load reaches the probe's
    // event, hence one call.
    Frame();
    EXPECT_EQ(probe->calls, 1);
    EXPECT_TRUE(probe->onMain);
    EXPECT_TRUE(probe->inFrame);
}
