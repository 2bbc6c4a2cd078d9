/*
 * Checks what a rewarded ad pays into the saved preferences and when the reward overlay appears.
 * The first tests call the controller's two grant methods directly; the later ones go through an
 * ad, either a simulated one driven by taps and elapsed time or a hand-written SDK whose events
 * the test raises. Payments are read back from the preferences and overlays are counted in the
 * scene. Ad settings or a replacement SDK must be in place before Start(), because the controller
 * asks for its first ad there.
 */
#include "AdsFixture.h"
#include "engine/prefs/PrefStore.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Text.h"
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
        // Wiping the preferences lets each pass expect the bare amounts; otherwise Score would
        // read 20 on the second pass.
        e.GetPrefs().DeleteAll();
        Controller().OnRewardVideoCompleted(arg);
        EXPECT_EQ(Pref("Coins"), Controller().rewardCoins) << arg;
        EXPECT_EQ(Pref("Score"), 10) << arg;
        EXPECT_EQ(Pref("Cash"), 50) << arg;
        EXPECT_EQ(Pref("TotalReward"), 100) << arg;
    }
    // Four grants leave one overlay, because nothing closes it between passes.
    EXPECT_EQ(Count(kRewardGiven), 1);
}

TEST_F(AdsFixture, GrantBWithRewardValueZeroLeavesRewardAndPaysTheRest)
{
    Start();
    // Non-zero starting values tell adding from overwriting: Cash goes from 5 to 55, while Reward
    // must stay at 7.
    e.GetPrefs().SetInt("Reward", 7);
    e.GetPrefs().SetInt("Cash", 5);
    e.GetPrefs().SetInt("Coins", 40);
    Controller().rewardValue = 0;
    Controller().GivenRewardSecondary();
    EXPECT_EQ(Pref("Coins"), 40 + Controller().rewardCoins);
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
    // Two grants of 50, one through each entry point.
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
    // Outlasts the two-second wait between the request and the show.
    Run(2.1f);
    ASSERT_TRUE(Network().IsShown());
    // Presses where the watch button lies while the ad covers it; a press that leaked through
    // would bring up a loading overlay.
    Tap(e.GetScene().Find("Canvas/WatchButton")->GetComponent<engine::Widget>()->GetScreenCenter());
    Run(0.1f);
    EXPECT_EQ(Count("AdLoadingScreen"), 0) << "the press went to the ad, not the watch button below it";
    const auto& drawn = e.GetRender().LastFrame().items;
    ASSERT_FALSE(drawn.empty());
    EXPECT_EQ(drawn.back().layer, engine::IScreenOverlay::kOverlayLayer) << "the ad draws over everything";

    // Five seconds outlast the ad's countdown, one second does not, so the same tap on the close
    // control ends a rewarded or an unrewarded video.
    Run(toTheEnd ? 5.0f : 1.0f);
    Tap(engine::SimulatedAdNetwork::CloseControlCenter());
    Frame();
    EXPECT_FALSE(Network().IsShown());
    Run(2.0f); // the next ad loads meanwhile
    // With a reward of zero coins, the paid and unpaid cases would look alike in the next check.
    ASSERT_GT(Controller().rewardCoins, 0) << "the shipped controller pays coins";
    EXPECT_EQ(Pref("Coins"), toTheEnd ? Controller().rewardCoins : 0) << "once for one video";
    if (toTheEnd)
    {
        const std::string said =
            e.GetScene().Find("AdRewardGiven/Message")->GetComponent<engine::Text>()->text;
        EXPECT_NE(said.find("+" + std::to_string(Controller().rewardCoins) + " coins"), std::string::npos)
            << said;
    }
    EXPECT_EQ(Pref("Score"), toTheEnd ? 10 : 0);
    EXPECT_EQ(Pref("Cash"), toTheEnd ? 50 : 0);
    EXPECT_EQ(Count(kRewardGiven), toTheEnd ? 1 : 0);
    EXPECT_EQ(Network().GetRecord().createdUnits.size(), 2u) << "closing asks for the next ad";
}

INSTANTIATE_TEST_SUITE_P(ToTheEndOrClosedEarly, WatchedAd, ::testing::Bool());

TEST_F(AdsFixture, AVideoThatFailsToShowPaysNothing)
{
    engine::SimulatedAdSettings failing;
    failing.fill = engine::SimulatedAdSettings::Fill::FailShow;
    UseAds(failing);
    Start();
    Run(1.2f);
    Controller().ShowRewardedAd_PrimaryPriority();
    Run(4.0f);
    // The attempt itself is counted, so 1 proves that the request got as far as showing before it
    // failed.
    EXPECT_EQ(Network().GetRecord().shows, 1);
    EXPECT_EQ(Pref("Coins"), 0);
    EXPECT_EQ(Count(kRewardGiven), 0);
}

namespace
{
/// An ad whose events the test raises itself, as an SDK might: the reward twice for one video.
struct HandRaisedAd : engine::IRewardedAd
{
    engine::RewardedAdEvents events;
    void SetEvents(engine::RewardedAdEvents e) override { events = std::move(e); }
    void LoadAd(const engine::AdRequest&) override {}
    bool IsLoaded() override { return true; }
    void Show() override {}
};
struct HandRaisedSdk : engine::IAdSdk
{
    // Shared ownership keeps an ad reachable for the test even after the controller has moved on
    // to the next one.
    std::vector<std::shared_ptr<HandRaisedAd>> made;
    void SetiOSAppPauseOnBackground(bool) override {}
    void SetRequestConfiguration(const engine::AdRequestConfiguration&) override {}
    void Initialize(std::function<void(const engine::AdInitStatus&)>) override {}
    std::shared_ptr<engine::IRewardedAd> CreateRewardedAd(const std::string&) override
    {
        return made.emplace_back(std::make_shared<HandRaisedAd>());
    }
};
} // namespace

TEST_F(AdsFixture, ARewardReportedTwiceForOneVideoPaysOnce)
{
    auto owned = std::make_unique<HandRaisedSdk>();
    // Taken before the move below hands ownership to the device; the object itself stays where it
    // is.
    HandRaisedSdk& sdk = *owned;
    e.GetDevice().ads = std::move(owned);
    Start();
    ASSERT_EQ(sdk.made.size(), 1u);
    int coins = Controller().rewardCoins;
    // Refers into the ad, not into the vector, so it stays valid when closed() makes the vector
    // grow.
    engine::RewardedAdEvents& first = sdk.made[0]->events;
    first.opening();
    first.userEarnedReward({"coins", 1.0});
    first.userEarnedReward({"coins", 1.0});
    first.closed(); // asks for the next ad
    EXPECT_EQ(Pref("Coins"), coins);
    ASSERT_EQ(sdk.made.size(), 2u);
    // The guard against double payment is per video: a new ad's first reward brings the total to
    // twice the coins.
    sdk.made[1]->events.userEarnedReward({"coins", 1.0});
    EXPECT_EQ(Pref("Coins"), 2 * coins) << "the next video pays again";
}
