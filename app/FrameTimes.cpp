/*
 * Gathers the work times and drawing costs of the frames from a chosen one on and words them as
 * one line. Add keeps every time, while AddDrawing keeps only the first and the latest running
 * totals, whose difference gives the averages.
 */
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
    // Rounds to whole microseconds first: 0.0123456 s becomes 12346, then 12.346 ms.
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

void FrameTimes::AddDrawing(long frame, const engine::RenderSystem::DrawCost& before,
                            const engine::RenderSystem::DrawCost& after)
{
    if (frame < m_first)
        return;
    // The baseline is taken once, before the first counted frame, so the drawing of earlier frames
    // stays out of the averages.
    if (!m_drawingFrom)
        m_costFrom = before;
    m_drawingFrom = true;
    m_costTo = after;
}

std::string FrameTimes::Summary() const
{
    const std::string from = " from frame " + std::to_string(m_first);
    if (m_seconds.empty())
        return "topple: frame work of no frames" + from;
    // Sorts a copy, since this method is const. The return above guarantees at least one time,
    // without which rank would index before the start. Of 10 times, the median is s[4] and the
    // 95th percentile s[9].
    std::vector<double> s = m_seconds;
    std::sort(s.begin(), s.end());
    // Nearest rank: the smallest time that at least that share of the frames do not exceed.
    auto rank = [&](double share)
    { return s[static_cast<size_t>(std::ceil(share * static_cast<double>(s.size()))) - 1]; };
    double mean = std::accumulate(s.begin(), s.end(), 0.0) / static_cast<double>(s.size());
    // Five frames have four gaps between their starts, hence the division by size - 1; a single
    // frame has none and skips that part.
    return "topple: frame work of " + std::to_string(s.size()) + " frames" + from + ": median " +
           Ms(rank(0.5)) + ", mean " + Ms(mean) + ", 95th percentile " + Ms(rank(0.95)) + ", max " +
           Ms(s.back()) +
           (s.size() > 1
                ? "; a frame every " + Ms((m_lastStart - m_firstStart) / static_cast<double>(s.size() - 1))
                : "") +
           DrawingSummary();
}

std::string FrameTimes::DrawingSummary() const
{
    uint64_t drawn = m_costTo.frames - m_costFrom.frames;
    // Counted frames may all have gone undrawn; leaving here also avoids dividing by zero below.
    if (!m_drawingFrom || drawn == 0)
        return "";
    double each = static_cast<double>(drawn);
    auto hundredths = [](double v) { return engine::DecimalText(std::round(v * 100.0) / 100.0); };
    return "; " + std::to_string(drawn) + " of them drawn, " + hundredths((m_costTo.screens - m_costFrom.screens) / each) +
           " screens of fill and " + hundredths(static_cast<double>(m_costTo.calls - m_costFrom.calls) / each) +
           " draw calls each";
}

} // namespace app
