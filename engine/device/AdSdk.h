#pragma once
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine
{

class IScreenOverlay;

/// How ad requests are to be treated under child-protection rules.
enum class ChildDirectedTreatment
{
    Unspecified,
    ChildDirected,
    NotChildDirected
};

/// Settings that apply to every later ad request of the app.
struct AdRequestConfiguration
{
    ChildDirectedTreatment tagForChildDirectedTreatment = ChildDirectedTreatment::Unspecified;
    /// Devices that get test ads whatever the ad unit ("SIMULATOR" stands for every emulator).
    std::vector<std::string> testDeviceIds;
};

/// What one ad load asks for: targeting keywords and extra key/value parameters.
struct AdRequest
{
    std::vector<std::string> keywords;
    std::vector<std::pair<std::string, std::string>> extras;

    /// Adds a targeting keyword; returns the request for chaining.
    AdRequest& AddKeyword(std::string keyword)
    {
        keywords.push_back(std::move(keyword));
        return *this;
    }
    /// Adds an extra parameter; returns the request for chaining.
    AdRequest& AddExtra(std::string key, std::string value)
    {
        extras.emplace_back(std::move(key), std::move(value));
        return *this;
    }
};

/// Why a load or a show failed.
struct AdError
{
    int code = 0;
    std::string message;
};

/// What the user earned by watching a rewarded ad to its end.
struct AdReward
{
    std::string type;
    double amount = 0.0;
};

/// The SDK's answer to its initialisation.
struct AdInitStatus
{
    bool ready = false;
    std::string description;
};

/// The handlers of one rewarded ad's events. An SDK calls them on a thread of its own choosing;
/// `Device::ads` hands every call to the main thread first (see MainThreadAdSdk).
struct RewardedAdEvents
{
    std::function<void()> loaded;
    std::function<void(const AdError&)> failedToLoad;
    std::function<void()> opening;
    std::function<void(const AdError&)> failedToShow;
    std::function<void()> closed;
    std::function<void(const AdReward&)> userEarnedReward;
};

/// One rewarded video ad of one ad unit: loaded in the background, shown once, full screen.
class IRewardedAd
{
public:
    virtual ~IRewardedAd() = default;
    /// Replaces the event handlers; set them before LoadAd so that no event is missed.
    virtual void SetEvents(RewardedAdEvents events) = 0;
    /// Starts loading; ends in the loaded or the failed-to-load event. Returns at once.
    virtual void LoadAd(const AdRequest& request) = 0;
    /// Whether the ad can be shown now.
    virtual bool IsLoaded() = 0;
    /// Shows the ad full screen; opening, reward, closing or failure follow as events.
    virtual void Show() = 0;
};

/// The mobile advertising SDK, as far as the game uses it.
class IAdSdk
{
public:
    virtual ~IAdSdk() = default;
    /// iOS: whether the app is paused while an ad keeps it in the background. Ignored elsewhere.
    virtual void SetiOSAppPauseOnBackground(bool pause) = 0;
    /// Applies to every request made after the call.
    virtual void SetRequestConfiguration(const AdRequestConfiguration& configuration) = 0;
    /// Starts the SDK; `onComplete` is called once it is ready (on any thread). Returns at once.
    virtual void Initialize(std::function<void(const AdInitStatus&)> onComplete) = 0;
    /// A new, unloaded rewarded ad of the ad unit (an empty id is passed on as it is).
    virtual std::shared_ptr<IRewardedAd> CreateRewardedAd(const std::string& adUnitId) = 0;
    /// The platform loop's tick, once per frame with the frame's unscaled seconds. Real SDKs keep
    /// their own time and ignore it.
    virtual void Pump(float realSeconds) { (void)realSeconds; }
    /// The full-screen layer that the SDK draws itself while an ad is on screen, or nullptr when
    /// the platform draws the ad.
    virtual IScreenOverlay* GetScreenOverlay() { return nullptr; }
};

} // namespace engine
