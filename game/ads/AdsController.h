#pragma once
#include "engine/content/TemplateRef.h"
#include "engine/core/Behaviour.h"
#include "engine/core/ListenerList.h"
#include "engine/core/Ref.h"
#include "engine/device/AdSdk.h"
#include "engine/device/Device.h"
#include "game/ads/AdLoadBackoff.h"
#include <cstdint>
#include <memory>
#include <string>

namespace game
{

/// The game's one point of contact with the ad SDK: configures and starts it before its first
/// frame, holds one rewarded video ad, shows it behind a loading overlay on request (or an
/// overlay of its own when the device is offline or no ad is ready) and grants rewards. One
/// controller lives for the whole run: the first one made survives scene loads, later copies
/// destroy themselves.
class AdsController : public engine::Behaviour
{
public:
    using ObjectRef = engine::Ref<engine::SceneObject>;

    bool Test = true; ///< true: ads come from the network's published test units
    std::string Andriod_Rewarded_ID;
    std::string IOS_Rewarded_ID;
    /// The ad network's published test units for rewarded ads (not secrets: every app may use them).
    std::string AndroidTestRewardedID = "ca-app-pub-3940256099942544/5224354917";
    std::string IOSTestRewardedID = "ca-app-pub-3940256099942544/1712485313";

    engine::ListenerList OnAdLoadedEvent;
    engine::ListenerList OnAdFailedToLoadEvent;
    engine::ListenerList OnAdOpeningEvent;
    engine::ListenerList OnAdFailedToShowEvent;
    engine::ListenerList OnUserEarnedRewardEvent;
    engine::ListenerList OnAdClosedEvent;

    int rewardValue = 0; ///< what GivenRewardSecondary adds to "Reward"
    /// Coins that each reward grant adds to the player's balance ("Coins"); set in the content.
    int rewardCoins = 0;
    /// Waits before asking again for an ad that failed to load (RetryRewardedAdLoad): the first,
    /// doubling after each failure up to the longest; in real seconds, so a paused game still
    /// counts them.
    float loadRetrySeconds = 5.0f;
    float loadRetryMaxSeconds = 300.0f;
    engine::TemplateRef AdloadingScreen;
    engine::TemplateRef nointernetconnect;
    engine::TemplateRef novideoload;
    engine::TemplateRef rewardgivenob;
    static constexpr float kDefaultDelay = 2.0f;
    float delay_in_ADs =
        kDefaultDelay; ///< seconds from a show request to the show; the loading overlay's life

    /// The one controller of the run: the first one created (it survives scene loads). nullptr
    /// while there is none.
    static AdsController* Instance();

    /// Creates a new rewarded ad for the unit of `Test` and the platform, wires its six events to
    /// the listener lists and starts loading it with a fresh request. The ad held before is dropped.
    void RequestAndLoadRewardedAd();
    /// For a failed load: asks for a new ad after the next wait of the backoff (see
    /// loadRetrySeconds), or at once when the network comes back meanwhile. A load that succeeds
    /// starts the waits afresh; any request made meanwhile calls the pending one off.
    void RetryRewardedAdLoad();
    /// Asks for the ad: offline, the no-internet overlay (at most one); else the loading overlay (at
    /// most one) and, `delay_in_ADs` later, the ad if it is loaded or else the no-video overlay.
    void ShowRewardedAd_PrimaryPriority();
    /// The same as ShowRewardedAd_PrimaryPriority, with its own routine.
    void ShowRewardedAd_SecondaryPriority();
    /// Reward grant A: +rewardCoins "Coins" (the balance the menu shows), +10 "Score", +50 "Cash",
    /// +100 "TotalReward", the reward-given overlay (at most one). The argument plays no part.
    void OnRewardVideoCompleted(int rewardgiven);
    /// Reward grant B: +rewardCoins "Coins", +rewardValue "Reward", +50 "Cash", +100 "TotalReward", the
    /// reward-given overlay (at most one).
    void GivenRewardSecondary();

    /// The ad held now (none before start-up).
    engine::IRewardedAd* GetRewardedAd() const { return rewardedAd.get(); }
    /// The live overlays, none when not shown (tests).
    engine::SceneObject* GetLoadingOverlay() const { return ob.Get(); }
    engine::SceneObject* GetNoInternetOverlay() const { return obnointernet.Get(); }
    engine::SceneObject* GetNoVideoOverlay() const { return obnovideo.Get(); }
    engine::SceneObject* GetRewardGivenOverlay() const { return obrewardgiven.Get(); }
    /// Real seconds until the pending retry of a failed load; negative when none is pending.
    float SecondsToRetry() const { return retryIn; }

    void OnCreate() override;
    void OnStart() override;
    /// Counts down a pending retry (real time), or makes it at once when the network came back.
    void OnUpdate() override;

private:
    engine::AdRequest CreateAdRequest();
    void HandleInitCompleteAction(const engine::AdInitStatus& status);
    /// Steps 1 and 2 of a show request; true when a routine is to follow.
    bool BeginShowRequest();
    /// The end of a show routine's wait: the ad, or the no-video overlay.
    void ShowOrFallBack();
    engine::Routine reward_primarypriority();
    engine::Routine reward_secondarypriority();
    /// Clones `overlay` into `field` unless it still holds a live one.
    void CloneUnlessLive(ObjectRef& field, const engine::TemplateRef& overlay);

    std::shared_ptr<engine::IRewardedAd> rewardedAd;
    ObjectRef ob;
    ObjectRef obnointernet;
    ObjectRef obnovideo;
    ObjectRef obrewardgiven;
    AdLoadBackoff loadBackoff;
    float retryIn = -1.0f;
    uint64_t networkReturnsAtFailure = 0;
    static engine::Ref<AdsController> _instance;
};

/// The rewarded ad unit by the controller's Test flag and `platform`: the published test unit or
/// the production one on Android and iOS, the empty string anywhere else.
std::string ChooseRewardedAdUnit(const AdsController& controller, engine::Platform platform);

} // namespace game
