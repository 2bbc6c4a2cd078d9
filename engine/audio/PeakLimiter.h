#pragma once
#include <vector>

namespace engine
{

/// Keeps a mixed stream of float samples under a ceiling however many sounds add up in it, without
/// clipping: within each block the gain falls smoothly ahead of a peak (look-ahead over the block)
/// just far enough, and rises back slowly once the peaks have passed. A quiet mix passes untouched.
class PeakLimiter
{
public:
    /// `rate` frames a second; the gain may fall by 1 in `attackSeconds` and rise by 1 in
    /// `releaseSeconds`.
    explicit PeakLimiter(int rate, float ceiling = kCeiling, float attackSeconds = 0.004f,
                         float releaseSeconds = 0.3f);
    /// Limits `frames` frames of `channels` interleaved samples in place.
    void Process(float* samples, int frames, int channels);
    /// The gain applied to the last frame (1 while nothing was limited).
    float Gain() const { return m_gain; }

    /// What the output never exceeds: a little under full scale, so that a 16-bit conversion of
    /// the result never reaches its limits either.
    static constexpr float kCeiling = 0.98f;

private:
    float m_ceiling;
    float m_attackStep;  ///< largest fall of the gain from one frame to the next
    float m_releaseStep; ///< largest rise
    float m_gain = 1.0f;
    std::vector<float> m_gains; ///< per frame of the block being limited
};

} // namespace engine
