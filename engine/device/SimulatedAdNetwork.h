#pragma once
#include "engine/core/Threads.h"
#include "engine/device/AdSdk.h"
#include "engine/render/ScreenOverlay.h"
#include <memory>
#include <optional>
#include <string>
#include <thread>

namespace engine
{

/// How the simulated ad network behaves.
struct SimulatedAdSettings
{
    enum class Fill
    {
        Ok,       ///< every load fills, every show plays
        NoFill,   ///< loads fail with "no fill"
        FailShow, ///< loads fill, shows fail
        Offline   ///< loads fail with a network error (the device also reports no network)
    };
    Fill fill = Fill::Ok;
    float loadSeconds = 1.0f; ///< from LoadAd to the loaded (or failed-to-load) event
    float adSeconds = 5.0f;   ///< the ad's countdown: the reward is earned when it ends
    /// true: the network's clock moves only by Pump (the engine's frames), so the same frames give
    /// the same events (headless runs); false: it follows the wall clock (the desktop).
    bool frameDriven = true;
    /// true: the network reports from a thread of its own; false (a build without helper threads,
    /// the web): Pump runs the steps that fell due on the caller's thread, one clock or the other.
    bool ownThread = kHelperThreads;
    std::string creativeSprite = "sim_ad_creative"; ///< the full-screen picture of the ad
    std::string headline = "FIZZBEE ORANGE";
    std::string tagline = "The soda with a sunny side";
};

/// "ok", "no-fill", "fail-show" or "offline"; none for anything else.
std::optional<SimulatedAdSettings::Fill> ParseAdFill(const std::string& name);

/// A network of our own that plays the part of the ad SDK on the desktop and in tests; no
/// network is used. Every ad unit (the empty one too) fills with one placeholder ad after
/// `loadSeconds`. A shown ad covers the screen (drawn by the render system over the game, taking
/// the pointer) with a countdown and a close control: the reward is earned when the countdown
/// ends; closing ends the ad, and closing early earns nothing. A rewarded ad shows once.
/// Like a real SDK it reports every event from a thread of its own. In frame-driven mode that
/// thread runs only inside Pump, which waits for it, so events come at the same frame every run.
class SimulatedAdNetwork : public IAdSdk, public IScreenOverlay
{
public:
    explicit SimulatedAdNetwork(SimulatedAdSettings settings = {});
    ~SimulatedAdNetwork() override;
    SimulatedAdNetwork(const SimulatedAdNetwork&) = delete;
    SimulatedAdNetwork& operator=(const SimulatedAdNetwork&) = delete;

    void SetiOSAppPauseOnBackground(bool pause) override;
    void SetRequestConfiguration(const AdRequestConfiguration& configuration) override;
    void Initialize(std::function<void(const AdInitStatus&)> onComplete) override;
    std::shared_ptr<IRewardedAd> CreateRewardedAd(const std::string& adUnitId) override;
    /// Frame-driven: moves the clock by `realSeconds` and waits until the network's thread has
    /// reported everything that fell due. Wall clock: nothing. Without a thread of its own: reports
    /// what fell due by either clock itself.
    void Pump(float realSeconds) override;
    IScreenOverlay* GetScreenOverlay() override { return this; }

    bool IsShown() override;
    void DrawOverlay(DrawList& list) override;
    /// A press and release on the close control closes the ad; elsewhere nothing happens.
    void OnOverlayPointer(bool down, Vec2 screen) override;

    /// Changes how later loads and shows go (tests, the command line).
    void SetFill(SimulatedAdSettings::Fill fill);
    /// Closes the ad on screen as its close control does; false when none is shown.
    bool CloseAd();
    /// Seconds left on the countdown of the ad on screen; 0 once earned or with none shown.
    float SecondsLeft();
    /// The centre of the close control, in logical-screen pixels.
    static Vec2 CloseControlCenter();

    /// What the game last passed in (tests).
    struct Record
    {
        bool pauseOnBackground = false;
        AdRequestConfiguration configuration;
        int initializeCalls = 0;
        std::vector<std::string> createdUnits;
        AdRequest lastRequest;
        int loads = 0;
        int shows = 0;
    };
    Record GetRecord();
    /// The id of the network's own thread; a default id before it first ran.
    std::thread::id ThreadId();

    struct Core;
    class Ad;

private:
    std::shared_ptr<Core> m_core;
};

} // namespace engine
