/*
 * Makes the ad controller and its two overlay components known to the engine's type registry,
 * pairing text names with their members. Fields open values such as the ad IDs, reward sizes and
 * overlay templates to content, while Ops expose methods by name. The strings are keys in their
 * own right: renaming a member in C++ does not change them, and content that uses a name has to
 * match its spelling here, "Andriod_Rewarded_ID" included.
 */
#include "game/ads/AdsTypes.h"
#include "engine/core/TypeRegistry.h"
#include "game/ads/AdsController.h"
#include "game/ads/CloseOverlay.h"
#include "game/ads/Loadingadsoff.h"

namespace game
{

void RegisterAdsTypes()
{
    // Each Field and Op in this chain belongs to AdsController. Run-time state such as retryIn,
    // loadBackoff and the live overlay references stays out of it.
    engine::TypeRegistry::Get()
        .Register<AdsController>("AdsController")
        .Field("Test", &AdsController::Test)
        .Field("Andriod_Rewarded_ID", &AdsController::Andriod_Rewarded_ID)
        .Field("IOS_Rewarded_ID", &AdsController::IOS_Rewarded_ID)
        .Field("AndroidTestRewardedID", &AdsController::AndroidTestRewardedID)
        .Field("IOSTestRewardedID", &AdsController::IOSTestRewardedID)
        .Field("OnAdLoadedEvent", &AdsController::OnAdLoadedEvent)
        .Field("OnAdFailedToLoadEvent", &AdsController::OnAdFailedToLoadEvent)
        .Field("OnAdOpeningEvent", &AdsController::OnAdOpeningEvent)
        .Field("OnAdFailedToShowEvent", &AdsController::OnAdFailedToShowEvent)
        .Field("OnUserEarnedRewardEvent", &AdsController::OnUserEarnedRewardEvent)
        .Field("OnAdClosedEvent", &AdsController::OnAdClosedEvent)
        .Field("rewardValue", &AdsController::rewardValue)
        .Field("rewardCoins", &AdsController::rewardCoins)
        .Field("loadRetrySeconds", &AdsController::loadRetrySeconds)
        .Field("loadRetryMaxSeconds", &AdsController::loadRetryMaxSeconds)
        .Field("AdloadingScreen", &AdsController::AdloadingScreen)
        .Field("nointernetconnect", &AdsController::nointernetconnect)
        .Field("novideoload", &AdsController::novideoload)
        .Field("rewardgivenob", &AdsController::rewardgivenob)
        .Field("delay_in_ADs", &AdsController::delay_in_ADs)
        .Op("RequestAndLoadRewardedAd", &AdsController::RequestAndLoadRewardedAd)
        .Op("RetryRewardedAdLoad", &AdsController::RetryRewardedAdLoad)
        .Op("ShowRewardedAd_PrimaryPriority", &AdsController::ShowRewardedAd_PrimaryPriority)
        .Op("ShowRewardedAd_SecondaryPriority", &AdsController::ShowRewardedAd_SecondaryPriority)
        .Op("OnRewardVideoCompleted", &AdsController::OnRewardVideoCompleted)
        .Op("GivenRewardSecondary", &AdsController::GivenRewardSecondary);
    // Needs no fields or operations: it starts itself in OnEnable and takes its delay from the
    // controller.
    engine::TypeRegistry::Get().Register<Loadingadsoff>("Loadingadsoff");
    engine::TypeRegistry::Get().Register<CloseOverlay>("CloseOverlay").Op("Close", &CloseOverlay::Close);
}

} // namespace game
