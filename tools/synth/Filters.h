#pragma once
#include "Dsp.h"

namespace synth
{

/// A two-pole filter (the usual audio-cookbook shapes); retune it per sample for sweeps.
class Biquad
{
public:
    enum class Kind
    {
        LowPass,
        HighPass,
        BandPass
    };
    Biquad(Kind kind, int rate) : m_kind(kind), m_rate(rate) {}
    /// Sets the cut-off or centre frequency (Hz) and resonance q (0.707 is flat).
    void Tune(double freq, double q);
    /// Filters one sample.
    float Process(float x);

private:
    Kind m_kind;
    int m_rate;
    double m_b0 = 1, m_b1 = 0, m_b2 = 0, m_a1 = 0, m_a2 = 0;
    double m_x1 = 0, m_x2 = 0, m_y1 = 0, m_y2 = 0;
};

/// One-pole low-pass: gentle darkening.
class OnePole
{
public:
    OnePole(double freq, int rate) : m_k(1.0 - std::exp(-kTwoPi * freq / rate)) {}
    float Process(float x)
    {
        m_y += m_k * (x - m_y);
        return static_cast<float>(m_y);
    }

private:
    double m_k;
    double m_y = 0.0;
};

/// Filters a whole buffer with a fixed setting.
Buffer Filtered(const Buffer& in, Biquad::Kind kind, int rate, double freq, double q = 0.707);

} // namespace synth
