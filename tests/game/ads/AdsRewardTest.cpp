#include "AdsFixture.h"
#include <climits>

using ads_testing::AdsFixture;

namespace
{
constexpr const char* kRewardGiven = "AdRewardGiven";
}

TEST_F(AdsFixture, GrantAAddsTheSameWhateverItsArgument)
{
    Start();
    for (int arg : {0, 1, -7, INT_MAX})
    {
        e.GetPrefs().DeleteAll();
        Controller().OnRewardVideoCompleted(arg);
        EXPECT_EQ(Pref("Score"), 10) << arg;
        EXPECT_EQ(Pref("Cash"), 50) << arg;
        EXPECT_EQ(Pref("TotalReward"), 100) << arg;
    }
    EXPECT_EQ(Count(kRewardGiven), 1);
}

TEST_F(AdsFixture, GrantBWithRewardValueZeroLeavesRewardAndPaysTheRest)
{
    Start();
    e.GetPrefs().SetInt("Reward", 7);
    e.GetPrefs().SetInt("Cash", 5);
    Controller().rewardValue = 0;
    Controller().GivenRewardSecondary();
    EXPECT_EQ(Pref("Reward"), 7);
    EXPECT_EQ(Pref("Cash"), 55);
    EXPECT_EQ(Pref("TotalReward"), 100);
    EXPECT_EQ(Count(kRewardGiven), 1);
}

TEST_F(AdsFixture, ASecondGrantWhileTheOverlayIsLivePaysButClonesNone)
{
    Start();
    Controller().OnRewardVideoCompleted(0);
    Controller().rewardValue = 3;
    Controller().GivenRewardSecondary();
    EXPECT_EQ(Pref("Cash"), 100);
    EXPECT_EQ(Pref("Reward"), 3);
    EXPECT_EQ(Count(kRewardGiven), 1);
    TapOn("AdRewardGiven/CloseButton");
    Frame();
    Controller().OnRewardVideoCompleted(0);
    EXPECT_EQ(Count(kRewardGiven), 1) << "closed, then cloned anew";
    EXPECT_NE(Controller().GetRewardGivenOverlay(), nullptr);
}

/// An ad watched to the end of its countdown (rewarded) or closed early (not).
struct WatchedAd : AdsFixture, ::testing::WithParamInterface<bool>
{
};

TEST_P(WatchedAd, PaysThroughTheListenersOnlyWhenWatchedAndANewAdIsAskedFor)
{
    bool toTheEnd = GetParam();
    Start();
    Run(1.2f);
    TapOn("Canvas/WatchButton");
    Run(2.1f);
    ASSERT_TRUE(Network().IsShown());
    Tap(e.GetScene().Find("Canvas/WatchButton")->GetComponent<engine::Widget>()->GetScreenCenter());
    Run(0.1f);
    EXPECT_EQ(Count("AdLoadingScreen"), 0) << "the press went to the ad, not the watch button below it";
    const auto& drawn = e.GetRender().LastFrame().items;
    ASSERT_FALSE(drawn.empty());
    EXPECT_EQ(drawn.back().layer, engine::IScreenOverlay::kOverlayLayer) << "the ad draws over everything";

    Run(toTheEnd ? 5.0f : 1.0f);
    Tap(engine::SimulatedAdNetwork::CloseControlCenter());
    Frame();
    EXPECT_FALSE(Network().IsShown());
    EXPECT_EQ(Pref("Score"), toTheEnd ? 10 : 0);
    EXPECT_EQ(Pref("Cash"), toTheEnd ? 50 : 0);
    EXPECT_EQ(Count(kRewardGiven), toTheEnd ? 1 : 0);
    EXPECT_EQ(Network().GetRecord().createdUnits.size(), 2u) << "closing asks for the next ad";
}

INSTANTIATE_TEST_SUITE_P(ToTheEndOrClosedEarly, WatchedAd, ::testing::Bool());
