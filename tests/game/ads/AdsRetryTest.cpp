// A failed load asks again after a growing wait, counted on the frames' real seconds; the network's
// return asks at once.
#include "AdsFixture.h"

using ads_testing::AdsFixture;
using Fill = engine::SimulatedAdSettings::Fill;

namespace
{
/// The device's report of its network, switched by the test.
struct Switchable : engine::IReachability
{
    bool* online;
    explicit Switchable(bool* flag) : online(flag) {}
    bool IsReachable() override { return *online; }
};

struct AdsRetry : AdsFixture
{
    int frame = 0;
    std::vector<int> loadFrames; ///< the frame of each load the controller asked for

    void Step()
    {
        Frame();
        ++frame;
        for (int n = Network().GetRecord().loads; static_cast<int>(loadFrames.size()) < n;)
            loadFrames.push_back(frame);
    }
    void RunFor(float seconds)
    {
        for (int i = 0, n = static_cast<int>(seconds * 60.0f + 0.5f); i < n; ++i)
            Step();
    }
    /// Seconds between consecutive loads.
    std::vector<float> Gaps() const
    {
        std::vector<float> gaps;
        for (size_t i = 1; i < loadFrames.size(); ++i)
            gaps.push_back(static_cast<float>(loadFrames[i] - loadFrames[i - 1]) / 60.0f);
        return gaps;
    }
    /// Starts the sandbox on a network of this fill (loads take 1 s), the device's report of its
    /// network following `online` when given.
    void Begin(Fill fill, bool* online = nullptr)
    {
        engine::SimulatedAdSettings s;
        s.fill = fill;
        UseAds(s);
        if (online)
            e.GetDevice().reachability = std::make_unique<Switchable>(online);
        Start();
        frame = 1;
        loadFrames = {1};
    }
};

void ExpectGaps(const std::vector<float>& gaps, const std::vector<float>& expected)
{
    ASSERT_EQ(gaps.size(), expected.size()) << ::testing::PrintToString(gaps);
    for (size_t i = 0; i < gaps.size(); ++i)
        EXPECT_NEAR(gaps[i], expected[i], 2.0f / 60.0f)
            << "gap " << i << " of " << ::testing::PrintToString(gaps);
}

/// With the game running or paused (time scale 0: the pause panel).
struct NoFillRetry : AdsRetry, ::testing::WithParamInterface<float>
{
};
} // namespace

TEST_F(AdsRetry, TheShippedControllerWaitsFiveSecondsDoublingUpToFiveMinutes)
{
    Begin(Fill::Ok);
    EXPECT_FLOAT_EQ(Controller().loadRetrySeconds, 5.0f);
    EXPECT_FLOAT_EQ(Controller().loadRetryMaxSeconds, 300.0f);
}

TEST_P(NoFillRetry, EachFailureWaitsTwiceAsLongUpToTheLongest)
{
    Begin(Fill::NoFill);
    e.GetClock().SetTimeScale(GetParam());
    Controller().loadRetryMaxSeconds = 20.0f;
    RunFor(70.0f);
    // Each gap is the 1 s load that failed, then the wait: 5, 10, 20, 20 s.
    ExpectGaps(Gaps(), {6.0f, 11.0f, 21.0f, 21.0f});
}

INSTANTIATE_TEST_SUITE_P(RunningOrPaused, NoFillRetry, ::testing::Values(1.0f, 0.0f));

TEST_F(AdsRetry, ALoadThatSucceedsStartsTheWaitsAfresh)
{
    Begin(Fill::NoFill);
    RunFor(8.0f); // loads at 0 and 6 s have failed; the next wait is 10 s
    EXPECT_NEAR(Controller().SecondsToRetry(), 9.0f, 0.05f);
    Network().SetFill(Fill::Ok);
    RunFor(10.0f); // asked again at 17 s, loaded at 18 s
    ASSERT_TRUE(Controller().GetRewardedAd()->IsLoaded());
    EXPECT_LT(Controller().SecondsToRetry(), 0.0f);

    Network().SetFill(Fill::NoFill);
    Controller().RequestAndLoadRewardedAd(); // as after a closed ad
    RunFor(1.0f);
    EXPECT_NEAR(Controller().SecondsToRetry(), 5.0f, 0.05f) << "the first wait again, not 20 s";
    Controller().RequestAndLoadRewardedAd();
    EXPECT_LT(Controller().SecondsToRetry(), 0.0f) << "a request meanwhile calls the retry off";
    RunFor(0.5f);
    int loads = Network().GetRecord().loads;
    RunFor(5.0f);
    EXPECT_EQ(Network().GetRecord().loads, loads)
        << "nothing was asked for since (the new load fails at 1 s)";
}

TEST_F(AdsRetry, OfflineTheWaitsGrowAndTheNetworksReturnAsksAtOnce)
{
    bool online = false;
    Begin(Fill::Offline, &online);
    RunFor(25.0f); // loads at 0, 6 and 17 s have failed; the next one is due at 38 s
    ExpectGaps(Gaps(), {6.0f, 11.0f});
    EXPECT_GT(Controller().SecondsToRetry(), 10.0f);

    online = true;
    Network().SetFill(Fill::Ok);
    RunFor(1.05f); // the device's watch asks once a second
    std::vector<float> gaps = Gaps();
    ASSERT_EQ(gaps.size(), 3u) << "asked again within a second of the return, not at 38 s";
    EXPECT_GE(gaps[2], 8.0f);
    EXPECT_LE(gaps[2], 9.05f);
    RunFor(1.0f);
    EXPECT_TRUE(Controller().GetRewardedAd()->IsLoaded());

    online = false; // the network comes and goes while an ad is loaded: nothing to ask for
    RunFor(2.0f);
    online = true;
    RunFor(2.0f);
    EXPECT_EQ(Network().GetRecord().loads, 4);
}
