#include "game/ads/AdsController.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/device/Device.h"
#include "engine/core/SceneHost.h"

namespace game
{

engine::Ref<AdsController> AdsController::_instance;

namespace
{
// The test device list: every emulator, and the hash of our own test phone.
constexpr const char* kTestDeviceHash = "3F8A6C1E9B2D47F0A5C3E1B8D6F4092C";
constexpr const char* kRequestKeyword = "casual physics game";
} // namespace

std::string ChooseRewardedAdUnit(const AdsController& c, engine::Platform platform)
{
    switch (platform)
    {
    case engine::Platform::Android:
        return c.Test ? c.AndroidTestRewardedID : c.Andriod_Rewarded_ID;
    case engine::Platform::IPhonePlayer:
        return c.Test ? c.IOSTestRewardedID : c.IOS_Rewarded_ID;
    case engine::Platform::Other:
        break;
    }
    return {};
}

AdsController* AdsController::Instance()
{
    return _instance.Get();
}

void AdsController::OnCreate()
{
    if (!_instance)
    {
        _instance = this;
        GetScene().GetHost().DontDestroyOnLoad(GetSceneObject());
    }
    else if (_instance.Get() != this)
        GetSceneObject()->GetScene()->Destroy(GetSceneObject());
}

void AdsController::OnStart()
{
    // A copy on its way out leaves the SDK to the controller in charge.
    if (_instance.Get() != this)
        return;
    engine::IAdSdk* sdk = GetScene().GetDevice().ads.get();
    if (!sdk)
    {
        engine::Log::Line("AdsController: the device has no ad SDK");
        return;
    }
    sdk->SetiOSAppPauseOnBackground(true);
    engine::AdRequestConfiguration configuration;
    configuration.tagForChildDirectedTreatment = engine::ChildDirectedTreatment::Unspecified;
    configuration.testDeviceIds = {"SIMULATOR", kTestDeviceHash};
    sdk->SetRequestConfiguration(configuration);
    engine::Ref<AdsController> self = this;
    sdk->Initialize(
        [self](const engine::AdInitStatus& status)
        {
            if (AdsController* c = self.Get())
                c->HandleInitCompleteAction(status);
        });
    // Loading does not wait for the initialisation to complete.
    RequestAndLoadRewardedAd();
}

void AdsController::HandleInitCompleteAction(const engine::AdInitStatus&) {}

engine::AdRequest AdsController::CreateAdRequest()
{
    return engine::AdRequest{}.AddKeyword(kRequestKeyword).AddExtra("color_bg", "9B30FF");
}

void AdsController::RequestAndLoadRewardedAd()
{
    retryIn = -1.0f; // this request is the retry, or makes a pending one needless
    engine::Device& device = GetScene().GetDevice();
    if (!device.ads)
    {
        engine::Log::Line("AdsController: the device has no ad SDK");
        return;
    }
    rewardedAd = device.ads->CreateRewardedAd(ChooseRewardedAdUnit(*this, device.platform));
    // The events reach these handlers on the main thread (the device hands them over), so they
    // may touch the scene. The event's details play no part.
    engine::Ref<AdsController> self = this;
    auto raise = [self](engine::ListenerList AdsController::*list)
    {
        if (AdsController* c = self.Get())
            (c->*list).Raise();
    };
    engine::RewardedAdEvents events;
    events.loaded = [self, raise]
    {
        if (AdsController* c = self.Get())
            c->loadBackoff.Reset();
        raise(&AdsController::OnAdLoadedEvent);
    };
    events.failedToLoad = [raise](const engine::AdError&) { raise(&AdsController::OnAdFailedToLoadEvent); };
    events.opening = [raise] { raise(&AdsController::OnAdOpeningEvent); };
    events.failedToShow = [raise](const engine::AdError&) { raise(&AdsController::OnAdFailedToShowEvent); };
    events.closed = [raise] { raise(&AdsController::OnAdClosedEvent); };
    // One ad pays once, even from an SDK that reports the reward again (say, on closing).
    auto paid = std::make_shared<bool>(false);
    events.userEarnedReward = [raise, paid](const engine::AdReward&)
    {
        if (*paid)
            return;
        *paid = true;
        raise(&AdsController::OnUserEarnedRewardEvent);
    };
    rewardedAd->SetEvents(std::move(events));
    rewardedAd->LoadAd(CreateAdRequest());
}

} // namespace game
