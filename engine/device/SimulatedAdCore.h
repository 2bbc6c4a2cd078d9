#pragma once
// The inside of the simulated ad network, shared by its ads, its thread and its overlay.
#include "engine/device/SimulatedAdNetwork.h"
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine
{

/// A report to make outside the lock: calls one of the game's handlers.
using AdReport = std::function<void()>;

/// Everything below is guarded by `mutex`. Work is a list of timed steps that the network's
/// thread runs; a step changes state under the lock and returns the report to make after it.
struct SimulatedAdNetwork::Core
{
    std::mutex mutex;
    std::condition_variable wake; ///< to the network's thread: work, a pump or stop
    std::condition_variable idle; ///< to a pumping main thread: the pump's work is done
    SimulatedAdSettings settings;
    bool stop = false;
    std::thread thread; ///< started with the first step
    std::thread::id threadId;

    double frameClock = 0.0; ///< frame-driven: seconds pumped so far
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
    unsigned long pumps = 0;     ///< pumps asked for
    unsigned long pumpsDone = 0; ///< pumps whose due steps have all run

    struct Step
    {
        double due;
        unsigned long seq;
        std::function<AdReport()> run;
    };
    std::vector<Step> steps;
    unsigned long seq = 0;

    std::shared_ptr<Ad> showing; ///< the ad on screen, or none
    double shownAt = 0.0;
    unsigned long showId = 0;
    bool earned = false;
    bool closeHeld = false; ///< the pointer went down on the close control

    Record record;

    /// The network's clock in seconds.
    double Now() const;
    /// Adds a step due `delay` seconds from now; starts the thread the first time.
    void Schedule(double delay, std::function<AdReport()> run);
    /// Takes the ad off the screen and reports it closed; false when none is shown.
    bool Close();
    /// The thread's loop.
    void Run();
    /// Runs every step due by now, in due order; the lock is released while reports are made.
    void RunDue(std::unique_lock<std::mutex>& lock);
};

/// One rewarded ad of the simulated network.
class SimulatedAdNetwork::Ad : public IRewardedAd, public std::enable_shared_from_this<Ad>
{
public:
    Ad(std::shared_ptr<Core> core, std::string unit) : m_core(std::move(core)), m_unit(std::move(unit)) {}
    void SetEvents(RewardedAdEvents events) override;
    void LoadAd(const AdRequest& request) override;
    bool IsLoaded() override;
    void Show() override;

    // Guarded by the core's mutex.
    enum class State
    {
        Idle,
        Loading,
        Loaded,
        Shown
    };
    State state = State::Idle;
    RewardedAdEvents events;
    unsigned long loadId = 0;

private:
    /// Reports a failed show at the next step of the network (lock held).
    void FailShow(int code, std::string message);
    std::shared_ptr<Core> m_core;
    std::string m_unit;
};

} // namespace engine
