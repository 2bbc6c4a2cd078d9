#pragma once
#include "engine/device/AdSdk.h"
#include "engine/device/Analytics.h"
#include "engine/device/MainThreadQueue.h"
#include "engine/device/ReachabilityWatch.h"
#include <cstdint>
#include <memory>
#include <string>

namespace engine
{

enum class Platform
{
    Android,
    IPhonePlayer,
    Other
};

/// Whether the device can reach the internet, by its own report; no connection is tried.
class IReachability
{
public:
    virtual ~IReachability() = default;
    virtual bool IsReachable() = 0;
    /// Whether asking costs next to nothing, so the device's watch may ask every frame.
    virtual bool IsCheap() const { return false; }
};

/// Opens a link in the platform's browser. Returns false (the caller logs) when it could not.
class IUrlOpener
{
public:
    virtual ~IUrlOpener() = default;
    virtual bool Open(const std::string& url) = 0;
};

/// Seedable random numbers, the same sequence for the same seed on every run of one binary.
struct SimulatedAdSettings;

class Random
{
public:
    explicit Random(uint64_t seed = 0x5eed) { Seed(seed); }
    void Seed(uint64_t seed);
    /// An integer from min (included) to max (excluded); min when max <= min.
    int Range(int min, int max);
    /// A float from min to max, both included.
    float Range(float min, float max);
    /// 64 random bits.
    uint64_t Next();

private:
    uint64_t m_state[4] = {};
};

/// Platform services that the game asks of the device.
class Device
{
public:
    Platform platform = Platform::Other;
    std::unique_ptr<IReachability> reachability;
    /// Follows `reachability` once per frame (DeliverEvents): when the network comes back.
    ReachabilityWatch network;
    std::unique_ptr<IUrlOpener> urlOpener;
    /// Where custom events go; none drops them (they still reach the trace).
    std::unique_ptr<IAnalytics> analytics;
    Random random;
    /// Calls that other threads hand to the main thread; drained once per frame (DeliverEvents).
    /// Declared before `ads`, whose thread posts to it until the SDK is gone.
    MainThreadQueue mainThread;
    /// The ad SDK; its events reach the game on the main thread, during DeliverEvents. None: the
    /// device has no ads.
    std::unique_ptr<IAdSdk> ads;

    /// Headless: platform Other, reachable, links recorded (trace) but not opened, seed 1, the
    /// simulated ad network driven by the frames.
    static std::unique_ptr<Device> CreateHeadless();
    /// The desktop: reachability from the network interfaces, links through xdg-open, the
    /// simulated ad network on the wall clock. In a browser: its online state, links in a new tab.
    static std::unique_ptr<Device> CreateDesktop();
    /// Replaces the ad SDK with the simulated network of these settings (its events handed to the
    /// main thread); with Fill::Offline the device also reports no network.
    void UseSimulatedAds(const SimulatedAdSettings& settings);
    /// The frame loop's hand-over point: ticks the reachability watch and the ad SDK with the
    /// frame's unscaled seconds, then runs every call that other threads posted to the main
    /// thread, in order.
    void DeliverEvents(float realSeconds);
    /// Opens a link with the opener; on failure logs one line and changes nothing else.
    bool OpenURL(const std::string& url);
    /// Reports a custom event to the analytics service and the trace.
    void ReportEvent(const std::string& name);
};

} // namespace engine
