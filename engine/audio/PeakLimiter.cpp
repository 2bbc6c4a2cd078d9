#include "engine/audio/PeakLimiter.h"
#include <algorithm>
#include <cmath>

namespace engine
{

PeakLimiter::PeakLimiter(int rate, float ceiling, float attackSeconds, float releaseSeconds)
    : m_ceiling(ceiling), m_attackStep(1.0f / (attackSeconds * static_cast<float>(rate))),
      m_releaseStep(1.0f / (releaseSeconds * static_cast<float>(rate)))
{
    m_gains.reserve(8192);
}

void PeakLimiter::Process(float* samples, int frames, int channels)
{
    if (frames <= 0 || channels <= 0)
        return;
    // Grows once to the device's block size; the audio thread then never allocates.
    if (m_gains.size() < static_cast<size_t>(frames))
        m_gains.resize(static_cast<size_t>(frames));
    // The gain each frame needs at most.
    for (int i = 0; i < frames; ++i)
    {
        float peak = 0.0f;
        for (int c = 0; c < channels; ++c)
            peak = std::max(peak, std::abs(samples[i * channels + c]));
        // A hair under the exact quotient, so that the rounded product stays under the ceiling.
        m_gains[static_cast<size_t>(i)] = peak > m_ceiling ? m_ceiling / peak * (1.0f - 1e-6f) : 1.0f;
    }
    // Backwards: the gain comes down gradually before a peak instead of jumping at it.
    for (int i = frames - 2; i >= 0; --i)
    {
        float& g = m_gains[static_cast<size_t>(i)];
        g = std::min(g, m_gains[static_cast<size_t>(i) + 1] + m_attackStep);
    }
    // Forwards: it rises back no faster than the release allows. Never above what a frame needs,
    // so no sample leaves over the ceiling.
    float gain = m_gain;
    for (int i = 0; i < frames; ++i)
    {
        gain = std::min(m_gains[static_cast<size_t>(i)], gain + m_releaseStep);
        for (int c = 0; c < channels; ++c)
            samples[i * channels + c] *= gain;
    }
    m_gain = gain;
}

} // namespace engine
