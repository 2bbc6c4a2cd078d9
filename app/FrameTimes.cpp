#include "app/FrameTimes.h"
#include "engine/core/Decimal.h"
#include <algorithm>
#include <cmath>
#include <numeric>

namespace app
{

namespace
{
std::string Ms(double seconds)
{
    return engine::DecimalText(std::round(seconds * 1e6) / 1e3) + " ms";
}
} // namespace

void FrameTimes::Add(long frame, double start, double seconds)
{
    if (frame < m_first)
        return;
    if (m_seconds.empty())
        m_firstStart = start;
    m_lastStart = start;
    m_seconds.push_back(seconds);
}

std::string FrameTimes::Summary() const
{
    const std::string from = " from frame " + std::to_string(m_first);
    if (m_seconds.empty())
        return "topple: frame work of no frames" + from;
    std::vector<double> s = m_seconds;
    std::sort(s.begin(), s.end());
    // Nearest rank: the smallest time that at least that share of the frames do not exceed.
    auto rank = [&](double share)
    { return s[static_cast<size_t>(std::ceil(share * static_cast<double>(s.size()))) - 1]; };
    double mean = std::accumulate(s.begin(), s.end(), 0.0) / static_cast<double>(s.size());
    return "topple: frame work of " + std::to_string(s.size()) + " frames" + from + ": median " +
           Ms(rank(0.5)) + ", mean " + Ms(mean) + ", 95th percentile " + Ms(rank(0.95)) + ", max " +
           Ms(s.back()) +
           (s.size() > 1
                ? "; a frame every " + Ms((m_lastStart - m_firstStart) / static_cast<double>(s.size() - 1))
                : "");
}

} // namespace app
