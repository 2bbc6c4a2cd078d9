/*
 * Runs samples through a second-order recursive filter. Tune computes the coefficients, and
 * Process applies them to the last two inputs and outputs.
 */
#include "Filters.h"
#include <algorithm>

namespace synth
{

void Biquad::Tune(double freq, double q)
{
    // The upper limit, 19845 Hz at a rate of 44100, keeps w below pi, so alpha stays positive for
    // a positive q and the filter stays stable.
    freq = std::clamp(freq, 10.0, 0.45 * m_rate);
    double w = kTwoPi * freq / m_rate;
    double cw = std::cos(w), alpha = std::sin(w) / (2.0 * q);
    double a0 = 1.0 + alpha;
    double b0 = 0, b1 = 0, b2 = 0;
    switch (m_kind)
    {
    case Kind::LowPass:
        b0 = b2 = (1.0 - cw) / 2.0;
        b1 = 1.0 - cw;
        break;
    case Kind::HighPass:
        b0 = b2 = (1.0 + cw) / 2.0;
        b1 = -(1.0 + cw);
        break;
    case Kind::BandPass:
        b0 = alpha;
        b1 = 0.0;
        b2 = -alpha;
        break;
    }
    // Only coefficients change here; the sample history survives, so a sweep can retune between
    // samples without a restart.
    m_b0 = b0 / a0;
    m_b1 = b1 / a0;
    m_b2 = b2 / a0;
    m_a1 = -2.0 * cw / a0;
    m_a2 = (1.0 - alpha) / a0;
}

float Biquad::Process(float x)
{
    double y = m_b0 * x + m_b1 * m_x1 + m_b2 * m_x2 - m_a1 * m_y1 - m_a2 * m_y2;
    m_x2 = m_x1;
    m_x1 = x;
    m_y2 = m_y1;
    m_y1 = y;
    return static_cast<float>(y);
}

Buffer Filtered(const Buffer& in, Biquad::Kind kind, int rate, double freq, double q)
{
    Biquad f(kind, rate);
    f.Tune(freq, q);
    Buffer out(in.size());
    for (size_t i = 0; i < in.size(); ++i)
        out[i] = f.Process(in[i]);
    return out;
}

} // namespace synth
