#pragma once
#include <cstdint>

namespace engine
{

class IReachability;

/// Follows the device's reachability from the frame loop, so that the game can act when the
/// network comes back (an ad load that failed offline is asked for again at once). It asks every
/// `kPollSeconds` of real time, or every frame where the answer costs nothing (the browser's
/// online flag); on the desktop each ask is a system call.
class ReachabilityWatch
{
public:
    static constexpr float kPollSeconds = 1.0f;

    /// Moves the watch by a frame's real seconds and asks `reachability` when an ask is due (the
    /// first tick always asks). None: nothing is asked and nothing changes.
    void Tick(IReachability* reachability, float realSeconds);
    /// How many times an ask found the network back after one that found none.
    uint64_t Returns() const { return m_returns; }
    /// The last answer; true before the first ask.
    bool Reachable() const { return m_reachable; }

private:
    bool m_asked = false;
    bool m_reachable = true;
    float m_sinceAsk = 0.0f;
    uint64_t m_returns = 0;
};

} // namespace engine
