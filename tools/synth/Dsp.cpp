/*
 * Makes raw samples and works on whole mono buffers. An Osc carries its phase from call to call,
 * so it is stepped once per output sample, in time order, while Adsr::Level depends only on its
 * arguments. MixInto builds a sound up in layers, and CutTo and Finish then trim, fade and level
 * the result.
 */
#include "Dsp.h"
#include <algorithm>

namespace synth
{

// Smooths the step of a discontinuous wave at phase t (dt = phase step per sample).
static double Blep(double t, double dt)
{
    // Just after the wrap the result runs from -1 at t = 0 to 0 at t = dt; the branch below climbs
    // from 0 to 1 just before the wrap. Subtracted from a saw, this makes both sides of the jump
    // meet at 0.
    if (t < dt)
    {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt)
    {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

float Osc::Next(double freq)
{
    double dt = freq / m_rate;
    double t = m_phase;
    double v = 0.0;
    switch (m_wave)
    {
    case Wave::Sine:
        v = std::sin(kTwoPi * t);
        break;
    case Wave::Square:
        v = (t < 0.5 ? 1.0 : -1.0) + Blep(t, dt) - Blep(std::fmod(t + 0.5, 1.0), dt);
        break;
    case Wave::Saw:
        v = 2.0 * t - 1.0 - Blep(t, dt);
        break;
    case Wave::Triangle:
        v = 4.0 * std::fabs(t - 0.5) - 1.0;
        break;
    case Wave::Noise:
        v = m_rng.Bipolar();
        break;
    }
    m_phase += dt;
    // Removing the whole part keeps the phase in [0, 1), even if one step spans more than a cycle.
    m_phase -= std::floor(m_phase);
    return static_cast<float>(v);
}

float Adsr::Level(float t, float gate) const
{
    auto held = [this](float x)
    {
        if (x < attack)
            return x / attack;
        float d = (x - attack) / decay;
        return sustain + (1.0f - sustain) * std::exp(-4.0f * d);
    };
    if (t < 0.0f)
        return 0.0f;
    if (t < gate)
        return held(t);
    float x = (t - gate) / release;
    if (x >= 1.0f)
        return 0.0f;
    // Release starts from the level reached at the gate, even in mid-attack: a gate at half the
    // attack starts at 0.5 and has fallen to 0.125 halfway through the release.
    return held(gate) * (1.0f - x) * (1.0f - x);
}

void MixInto(Buffer& dst, const Buffer& src, int rate, double atSeconds, float gain)
{
    size_t at = static_cast<size_t>(std::lround(atSeconds * rate));
    if (dst.size() < at + src.size())
        dst.resize(at + src.size(), 0.0f);
    for (size_t i = 0; i < src.size(); ++i)
        dst[at + i] += src[i] * gain;
}

void CutTo(Buffer& b, int rate, double seconds, double fade)
{
    // A buffer shorter than the target is padded with silence, so the fade may fall on zeros.
    b.resize(static_cast<size_t>(seconds * rate), 0.0f);
    size_t n = std::min(b.size(), static_cast<size_t>(fade * rate));
    for (size_t i = 0; i < n; ++i)
        b[b.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(n);
}

float Peak(const Buffer& b)
{
    float p = 0.0f;
    for (float s : b)
        p = std::max(p, std::fabs(s));
    return p;
}

void Finish(Buffer& b, int rate, float peak, float fadeOutSeconds)
{
    // The mean goes first, since an offset would hold the tail above the threshold.
    double mean = 0.0;
    for (float s : b)
        mean += s;
    mean = b.empty() ? 0.0 : mean / static_cast<double>(b.size());
    for (float& s : b)
        s -= static_cast<float>(mean);
    // A tail quieter than -54 dB below the peak is not heard in a game; cutting it keeps files small.
    float loud = Peak(b) * 0.002f;
    size_t end = b.size();
    while (end > 0 && std::fabs(b[end - 1]) < loud)
        --end;
    b.resize(std::min(b.size(), end + static_cast<size_t>(fadeOutSeconds * rate)));
    size_t in = static_cast<size_t>(rate / 1000);
    size_t out = std::min(b.size(), static_cast<size_t>(fadeOutSeconds * rate));
    for (size_t i = 0; i < in && i < b.size(); ++i)
        b[i] *= static_cast<float>(i) / static_cast<float>(in);
    for (size_t i = 0; i < out; ++i)
        b[b.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(out);
    // Measured again because the offset and fades changed the peak; a silent buffer skips the
    // division.
    float p = Peak(b);
    if (p > 0.0f)
        for (float& s : b)
            s *= peak / p;
}

} // namespace synth
