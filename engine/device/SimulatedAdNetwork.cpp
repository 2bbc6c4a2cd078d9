/*
 * Plays an ad network from a list of timed steps, kept in a core that the network and its ads
 * share. Calls such as LoadAd and Show note themselves under the core's mutex and schedule the
 * steps that follow. RunDue later takes the steps in due order, lets each change state under the
 * lock, and makes the report it returns with the lock released. It is called by the network's own
 * thread, or by Pump when there is none. Time is either the sum of the pumped frames or the wall
 * clock.
 */
#include "engine/device/SimulatedAdNetwork.h"
#include "engine/device/SimulatedAdCore.h"
#include <algorithm>

namespace engine
{

namespace
{
// Slack in seconds for rounding in a clock summed from frames: a step due at 1.0 already runs at
// 0.9999999995.
constexpr double kDueTolerance = 1e-9;

// Copies the handler, so a SetEvents made while the report runs unlocked cannot change the
// function being called. An unset handler gives an empty report.
template <class Handler, class... Args> AdReport Report(const Handler& handler, Args... args)
{
    if (!handler)
        return {};
    return [handler, args...] { handler(args...); };
}
} // namespace

std::optional<SimulatedAdSettings::Fill> ParseAdFill(const std::string& name)
{
    using Fill = SimulatedAdSettings::Fill;
    if (name == "ok")
        return Fill::Ok;
    if (name == "no-fill")
        return Fill::NoFill;
    if (name == "fail-show")
        return Fill::FailShow;
    if (name == "offline")
        return Fill::Offline;
    return std::nullopt;
}

// ---- the core --------------------------------------------------------------------------------

double SimulatedAdNetwork::Core::Now() const
{
    if (settings.frameDriven)
        return frameClock;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The caller holds the mutex. `seq` numbers the steps so that those due at the same time keep
// their order.
void SimulatedAdNetwork::Core::Schedule(double delay, std::function<AdReport()> run)
{
    if (stop)
        return;
    steps.push_back({Now() + std::max(0.0, delay), seq++, std::move(run)});
    if (!settings.ownThread)
        return; // the next Pump runs it
    if (!thread.joinable())
    {
        // A frame-driven thread waits for the next pump, even for steps already due.
        pumpsDone = pumps;
        thread = std::thread([this] { Run(); });
    }
    wake.notify_all();
}

void SimulatedAdNetwork::Core::RunDue(std::unique_lock<std::mutex>& lock)
{
    for (;;)
    {
        double now = Now();
        auto next = steps.end();
        // Takes the earliest step, then the lowest `seq`: if one pump of 6 s follows the show of a
        // 5 s ad, opening is reported before the reward.
        for (auto it = steps.begin(); it != steps.end(); ++it)
            if (it->due <= now + kDueTolerance &&
                (next == steps.end() || it->due < next->due || (it->due == next->due && it->seq < next->seq)))
                next = it;
        if (next == steps.end() || stop)
            return;
        // The step leaves the list before its report is made, since a handler may schedule more
        // and so move the vector's elements.
        std::function<AdReport()> run = std::move(next->run);
        steps.erase(next);
        AdReport report = run();
        if (report)
        {
            // The game's handler runs without the lock: it may call back into the network.
            lock.unlock();
            report();
            lock.lock();
        }
    }
}

void SimulatedAdNetwork::Core::Run()
{
    std::unique_lock<std::mutex> lock(mutex);
    threadId = std::this_thread::get_id();
    while (!stop)
    {
        if (settings.frameDriven)
        {
            wake.wait(lock, [this] { return stop || pumps != pumpsDone; });
            // Noted before RunDue, which releases the lock during reports: a pump asked for
            // meanwhile still differs from `pumpsDone` and gets its own round.
            unsigned long pump = pumps;
            RunDue(lock);
            pumpsDone = pump;
            idle.notify_all();
            continue;
        }
        RunDue(lock);
        // `stop` may have been set while a report ran unlocked; its notification is then gone, and
        // a wait begun now might never end.
        if (stop)
            break;
        if (steps.empty())
            wake.wait(lock);
        else
        {
            double due = std::min_element(steps.begin(), steps.end(),
                                          [](const Step& a, const Step& b) { return a.due < b.due; })
                             ->due;
            wake.wait_until(lock, start + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                              std::chrono::duration<double>(due)));
        }
    }
    idle.notify_all();
}

bool SimulatedAdNetwork::Core::Close()
{
    if (!showing)
        return false;
    std::shared_ptr<Ad> ad = std::move(showing);
    showing.reset();
    closeHeld = false;
    // The ad's state stays Shown, so it cannot play again. The step owns the ad until then and
    // reads the handler only when it runs.
    Schedule(0.0, [ad] { return Report(ad->events.closed); });
    return true;
}

// ---- one ad ----------------------------------------------------------------------------------

void SimulatedAdNetwork::Ad::SetEvents(RewardedAdEvents e)
{
    std::lock_guard<std::mutex> lock(m_core->mutex);
    events = std::move(e);
}

void SimulatedAdNetwork::Ad::LoadAd(const AdRequest& request)
{
    std::lock_guard<std::mutex> lock(m_core->mutex);
    m_core->record.lastRequest = request;
    ++m_core->record.loads;
    if (state == State::Shown)
        return; // a rewarded ad plays once
    state = State::Loading;
    // Two loads in a row get ids 1 and 2; the step of the first then finds `loadId` at 2 and
    // reports nothing.
    unsigned long id = ++loadId;
    // Weak, so that a pending load does not keep a dropped ad alive. A shared pointer to the core
    // would make the core own itself through its steps.
    std::weak_ptr<Ad> weak = weak_from_this();
    Core* core = m_core.get();
    m_core->Schedule(m_core->settings.loadSeconds,
                     [weak, id, core]() -> AdReport
                     {
                         std::shared_ptr<Ad> self = weak.lock();
                         if (!self || self->loadId != id || self->state != State::Loading)
                             return {}; // dropped, or a later load took over
                         // Read when the load ends, not when it starts, so a SetFill in between
                         // decides the outcome.
                         switch (core->settings.fill)
                         {
                         case SimulatedAdSettings::Fill::Ok:
                         case SimulatedAdSettings::Fill::FailShow:
                             self->state = State::Loaded;
                             return Report(self->events.loaded);
                         case SimulatedAdSettings::Fill::NoFill:
                             self->state = State::Idle;
                             return Report(self->events.failedToLoad, AdError{3, "No fill."});
                         case SimulatedAdSettings::Fill::Offline:
                             self->state = State::Idle;
                             return Report(self->events.failedToLoad, AdError{2, "Network error."});
                         }
                         return {};
                     });
}

bool SimulatedAdNetwork::Ad::IsLoaded()
{
    std::lock_guard<std::mutex> lock(m_core->mutex);
    return state == State::Loaded;
}

// Goes through a step because Show holds the lock, and handlers must be called without it.
void SimulatedAdNetwork::Ad::FailShow(int code, std::string message)
{
    std::weak_ptr<Ad> weak = weak_from_this();
    m_core->Schedule(0.0,
                     [weak, code, message]() -> AdReport
                     {
                         std::shared_ptr<Ad> self = weak.lock();
                         return self ? Report(self->events.failedToShow, AdError{code, message}) : AdReport{};
                     });
}

void SimulatedAdNetwork::Ad::Show()
{
    std::lock_guard<std::mutex> lock(m_core->mutex);
    Core& core = *m_core;
    ++core.record.shows;
    // Tested before readiness, so an ad that was shown and closed fails with code 1 and not with
    // code 2.
    if (state == State::Shown)
        return FailShow(1, "The ad has already been shown.");
    if (state != State::Loaded)
        return FailShow(2, "The ad is not ready.");
    if (core.showing)
        return FailShow(3, "Another ad is on screen.");
    if (core.settings.fill == SimulatedAdSettings::Fill::FailShow)
    {
        state = State::Idle;
        return FailShow(0, "The ad could not be shown.");
    }
    state = State::Shown;
    core.showing = shared_from_this();
    core.shownAt = core.Now();
    core.earned = false;
    // Tells this show from later ones: if show 1 closes at 2 s and show 2 starts at 3 s, the step
    // of show 1 at 5 s finds id 2 and gives no reward.
    unsigned long show = ++core.showId;
    std::shared_ptr<Ad> self = shared_from_this();
    core.Schedule(0.0, [self] { return Report(self->events.opening); });
    Core* c = m_core.get();
    core.Schedule(core.settings.adSeconds,
                  [c, show]() -> AdReport
                  {
                      if (!c->showing || c->showId != show)
                          return {}; // closed before the end: no reward
                      c->earned = true;
                      return Report(c->showing->events.userEarnedReward, AdReward{"Reward", 1.0});
                  });
}

// ---- the network -----------------------------------------------------------------------------

SimulatedAdNetwork::SimulatedAdNetwork(SimulatedAdSettings settings) : m_core(std::make_shared<Core>())
{
    m_core->settings = std::move(settings);
}

SimulatedAdNetwork::~SimulatedAdNetwork()
{
    {
        std::lock_guard<std::mutex> lock(m_core->mutex);
        m_core->stop = true;
    }
    m_core->wake.notify_all();
    m_core->idle.notify_all();
    // Joined without the lock, which the thread needs to leave its loop. The network must not be
    // destroyed on its own thread, which cannot join itself.
    if (m_core->thread.joinable())
        m_core->thread.join();
    // Ads on screen or in steps hold the core: let go of them so nothing is kept alive.
    std::lock_guard<std::mutex> lock(m_core->mutex);
    m_core->showing.reset();
    m_core->steps.clear();
}

void SimulatedAdNetwork::SetiOSAppPauseOnBackground(bool pause)
{
    std::lock_guard<std::mutex> lock(m_core->mutex);
    m_core->record.pauseOnBackground = pause;
}

void SimulatedAdNetwork::SetRequestConfiguration(const AdRequestConfiguration& configuration)
{
    std::lock_guard<std::mutex> lock(m_core->mutex);
    m_core->record.configuration = configuration;
}

void SimulatedAdNetwork::Initialize(std::function<void(const AdInitStatus&)> onComplete)
{
    std::lock_guard<std::mutex> lock(m_core->mutex);
    ++m_core->record.initializeCalls;
    m_core->Schedule(0.0,
                     [onComplete] {
                         return Report(onComplete, AdInitStatus{true, "simulated network ready"});
                     });
}

std::shared_ptr<IRewardedAd> SimulatedAdNetwork::CreateRewardedAd(const std::string& adUnitId)
{
    std::lock_guard<std::mutex> lock(m_core->mutex);
    m_core->record.createdUnits.push_back(adUnitId);
    return std::make_shared<Ad>(m_core, adUnitId);
}

void SimulatedAdNetwork::Pump(float realSeconds)
{
    std::unique_lock<std::mutex> lock(m_core->mutex);
    // Negative seconds count as 0, so the clock never runs backwards.
    if (m_core->settings.frameDriven)
        m_core->frameClock += static_cast<double>(std::max(0.0f, realSeconds));
    if (!m_core->settings.ownThread)
        return m_core->RunDue(lock);
    if (!m_core->settings.frameDriven)
        return;
    if (!m_core->thread.joinable())
        return; // nothing was ever scheduled
    // Each pump takes a number and waits until `pumpsDone` reaches it, so the events due are
    // reported before the frame goes on. A handler must not call Pump on the network's thread: it
    // would wait for itself.
    unsigned long pump = ++m_core->pumps;
    m_core->wake.notify_all();
    m_core->idle.wait(lock, [&] { return m_core->stop || m_core->pumpsDone >= pump; });
}

void SimulatedAdNetwork::SetFill(SimulatedAdSettings::Fill fill)
{
    std::lock_guard<std::mutex> lock(m_core->mutex);
    m_core->settings.fill = fill;
}

bool SimulatedAdNetwork::CloseAd()
{
    std::lock_guard<std::mutex> lock(m_core->mutex);
    return m_core->Close();
}

float SimulatedAdNetwork::SecondsLeft()
{
    std::lock_guard<std::mutex> lock(m_core->mutex);
    // An ad shown at 10 s with `adSeconds` at 5 has 3 s left when the clock reads 12.
    if (!m_core->showing || m_core->earned)
        return 0.0f;
    double left = m_core->shownAt + m_core->settings.adSeconds - m_core->Now();
    return static_cast<float>(std::max(0.0, left));
}

SimulatedAdNetwork::Record SimulatedAdNetwork::GetRecord()
{
    std::lock_guard<std::mutex> lock(m_core->mutex);
    return m_core->record;
}

std::thread::id SimulatedAdNetwork::ThreadId()
{
    std::lock_guard<std::mutex> lock(m_core->mutex);
    return m_core->threadId;
}

} // namespace engine
