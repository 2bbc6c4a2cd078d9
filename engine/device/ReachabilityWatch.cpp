#include "engine/device/ReachabilityWatch.h"
#include "engine/device/Device.h"

namespace engine
{

void ReachabilityWatch::Tick(IReachability* reachability, float realSeconds)
{
    if (!reachability)
        return;
    m_sinceAsk += realSeconds;
    // A small tolerance so that sixty 1/60 s frames make one second.
    if (m_asked && !reachability->IsCheap() && m_sinceAsk + 1e-4f < kPollSeconds)
        return;
    m_sinceAsk = 0.0f;
    bool now = reachability->IsReachable();
    if (m_asked && now && !m_reachable)
        ++m_returns;
    m_asked = true;
    m_reachable = now;
}

} // namespace engine
