/*
 * Follows a request for a rewarded ad up to the moment it is shown or given up. A request made
 * online puts up a loading overlay and starts a routine that waits about two seconds of scaled
 * time, then shows the ad if it is loaded or brings a no-video overlay if not; a request made
 * offline brings a no-internet overlay at once. The tests choose the network's behaviour before
 * Start() and step time just past these deadlines.
 */
#include "AdsFixture.h"

using ads_testing::AdsFixture;

namespace
{
constexpr const char* kLoading = "AdLoadingScreen";
constexpr const char* kNoInternet = "AdNoInternet";
constexpr const char* kNoVideo = "AdNoVideo";

// The load time decides whether an ad is ready when the wait ends: the default of 1 second is, 30
// seconds is not.
engine::SimulatedAdSettings Ads(engine::SimulatedAdSettings::Fill fill, float loadSeconds = 1.0f)
{
    engine::SimulatedAdSettings s;
    s.fill = fill;
    s.loadSeconds = loadSeconds;
    return s;
}
} // namespace

TEST_F(AdsFixture, OfflineBringsOneNoInternetOverlayAndNothingElse)
{
    UseAds(Ads(engine::SimulatedAdSettings::Fill::Offline));
    Start();
    Controller().ShowRewardedAd_PrimaryPriority();
    Controller().ShowRewardedAd_SecondaryPriority();
    EXPECT_EQ(Count(kNoInternet), 1) << "a second request while one is live adds nothing";
    EXPECT_EQ(Count(kLoading), 0);
    // Longer than the wait, so a routine started by mistake would have left its no-video overlay
    // by now.
    Run(3.0f);
    EXPECT_EQ(Network().GetRecord().shows, 0);
    EXPECT_EQ(Count(kNoVideo), 0) << "no routine was started";

    TapOn("AdNoInternet/CloseButton");
    Frame();
    EXPECT_EQ(Controller().GetNoInternetOverlay(), nullptr) << "its close control destroys it";
    Controller().ShowRewardedAd_PrimaryPriority();
    EXPECT_EQ(Count(kNoInternet), 1) << "the next request clones a new one";
}

TEST_F(AdsFixture, NoAdReadyAtTheEndOfTheWaitBringsOneNoVideoOverlay)
{
    // The load outlasts both waits below, which together take about 4.1 seconds.
    UseAds(Ads(engine::SimulatedAdSettings::Fill::Ok, 30.0f));
    Start();
    Controller().ShowRewardedAd_PrimaryPriority();
    EXPECT_EQ(Count(kLoading), 1);
    Run(2.05f);
    EXPECT_EQ(Count(kNoVideo), 1);
    EXPECT_EQ(Count(kLoading), 0) << "the loading overlay went at the end of the same wait";
    Controller().ShowRewardedAd_SecondaryPriority();
    Run(2.05f);
    EXPECT_EQ(Count(kNoVideo), 1) << "the live one is kept, no second one";
    EXPECT_EQ(Network().GetRecord().shows, 0);
    EXPECT_EQ(Network().GetRecord().loads, 1) << "the controller asks for no new ad by itself";
}

TEST_F(AdsFixture, TwoRequestsWithinTheDelayShareOneLoadingOverlayAndEachRoutineChecks)
{
    Start();
    Run(1.2f); // the ad has loaded
    ASSERT_TRUE(Controller().GetRewardedAd()->IsLoaded());
    Controller().ShowRewardedAd_PrimaryPriority();
    Run(0.5f);
    // This routine starts 0.5 s after the first, so the waits end at about 2.0 and 2.5 s; the runs
    // below stop at 2.05 and 2.55 s, just past each.
    Controller().ShowRewardedAd_SecondaryPriority();
    EXPECT_EQ(Count(kLoading), 1);
    Run(1.55f); // past the first routine's wait
    EXPECT_EQ(Network().GetRecord().shows, 1);
    EXPECT_TRUE(Network().IsShown());
    EXPECT_EQ(Count(kLoading), 0) << "the overlay keeps its own, earlier deadline";
    EXPECT_EQ(Count(kNoVideo), 0);
    Run(0.5f); // past the second one's: the ad is on screen, no longer loaded
    EXPECT_EQ(Network().GetRecord().shows, 1);
    EXPECT_EQ(Count(kNoVideo), 1);
}

TEST_F(AdsFixture, TimeScaleZeroHoldsTheShowAndTheLoadingOverlay)
{
    Start();
    Run(1.2f);
    e.GetClock().SetTimeScale(0.0f);
    Controller().ShowRewardedAd_PrimaryPriority();
    // Five seconds of frames pass, yet none of it counts towards the wait: after the scale returns
    // to 1 the full two seconds are still needed.
    Run(5.0f);
    EXPECT_EQ(Count(kLoading), 1);
    EXPECT_EQ(Network().GetRecord().shows, 0);
    e.GetClock().SetTimeScale(1.0f);
    Run(2.05f);
    EXPECT_EQ(Count(kLoading), 0);
    EXPECT_EQ(Network().GetRecord().shows, 1);
}

/// A scene load during the wait, with the ad loaded by then or not.
struct SceneLoadDuringTheWait : AdsFixture, ::testing::WithParamInterface<bool>
{
};

TEST_P(SceneLoadDuringTheWait, TakesTheOverlayAndTheRoutineStillEnds)
{
    bool loaded = GetParam();
    UseAds(Ads(engine::SimulatedAdSettings::Fill::Ok, loaded ? 1.0f : 30.0f));
    Start();
    Run(1.2f);
    // The reference is used across the scene load below, which the controller survives.
    game::AdsController& c = Controller();
    c.ShowRewardedAd_PrimaryPriority();
    ASSERT_NE(c.GetLoadingOverlay(), nullptr);
    Run(1.0f);
    // One second into the wait; the 1.1 seconds that follow carry the routine past its deadline in
    // the new scene.
    e.LoadScene("AdsPlain");
    EXPECT_EQ(c.GetLoadingOverlay(), nullptr) << "the overlay belonged to the old scene";
    Run(1.1f);
    EXPECT_EQ(Network().GetRecord().shows, loaded ? 1 : 0);
    engine::SceneObject* noVideo = c.GetNoVideoOverlay();
    // Compares two truth values: the overlay must exist exactly when the ad was not loaded.
    ASSERT_EQ(noVideo != nullptr, !loaded);
    if (noVideo)
    {
        EXPECT_EQ(noVideo->GetScene()->GetName(), "AdsPlain") << "cloned into the scene running then";
    }
}

INSTANTIATE_TEST_SUITE_P(AdLoadedOrNot, SceneLoadDuringTheWait, ::testing::Bool());
