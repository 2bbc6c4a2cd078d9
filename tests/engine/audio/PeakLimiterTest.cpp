#include "engine/audio/PeakLimiter.h"
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <vector>

using engine::PeakLimiter;

namespace
{
constexpr int kRate = 44100;

/// `seconds` of a stereo sine of amplitude `level`, in blocks of 1024 frames through the limiter.
std::vector<float> Limited(PeakLimiter& limiter, float level, double seconds, double hz = 440.0)
{
    size_t frames = static_cast<size_t>(seconds * kRate);
    std::vector<float> out(frames * 2);
    for (size_t i = 0; i < frames; ++i)
        out[2 * i] = out[2 * i + 1] = level * static_cast<float>(std::sin(6.283185307 * hz * i / kRate));
    for (size_t at = 0; at < frames; at += 1024)
        limiter.Process(out.data() + 2 * at, static_cast<int>(std::min<size_t>(1024, frames - at)), 2);
    return out;
}

float PeakOf(const std::vector<float>& s, size_t from = 0)
{
    float p = 0.0f;
    for (size_t i = from; i < s.size(); ++i)
        p = std::max(p, std::abs(s[i]));
    return p;
}
} // namespace

TEST(PeakLimiterTest, AQuietMixPassesUntouched)
{
    PeakLimiter limiter(kRate);
    PeakLimiter none(kRate, 100.0f); // a ceiling nothing reaches: the same samples as unlimited
    EXPECT_EQ(Limited(limiter, 0.9f, 0.5), Limited(none, 0.9f, 0.5));
    EXPECT_EQ(limiter.Gain(), 1.0f);
}

TEST(PeakLimiterTest, NoSampleLeavesOverTheCeilingHoweverLoudTheSum)
{
    // Sixteen voices at full scale add up to 16; the sum is brought under the ceiling at once.
    for (float level : {1.02f, 2.0f, 16.0f})
    {
        PeakLimiter limiter(kRate);
        std::vector<float> out = Limited(limiter, level, 0.5);
        EXPECT_LE(PeakOf(out), PeakLimiter::kCeiling) << level;
        // Limited, not silenced: once settled the peaks stand just under the ceiling.
        EXPECT_GT(PeakOf(out, out.size() / 2), 0.9f * PeakLimiter::kCeiling) << level;
    }
}

TEST(PeakLimiterTest, TheGainComesBackSlowlyAfterALoudBurst)
{
    PeakLimiter limiter(kRate);
    Limited(limiter, 4.0f, 0.1);
    EXPECT_NEAR(limiter.Gain(), PeakLimiter::kCeiling / 4.0f, 0.01f);
    Limited(limiter, 0.5f, 0.1);
    float partway = limiter.Gain();
    EXPECT_GT(partway, 0.3f);
    EXPECT_LT(partway, 1.0f) << "a tenth of a second is less than the release";
    Limited(limiter, 0.5f, 0.5);
    EXPECT_EQ(limiter.Gain(), 1.0f);
}
