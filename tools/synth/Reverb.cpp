/*
 * Adds a decaying room tail to a buffer. The input feeds four parallel combs, whose sum passes
 * through two short diffusers in series and is blended with the dry signal. The delay lines live
 * for one call only, so separate sounds never ring into each other.
 */
#include "Reverb.h"

namespace synth
{

namespace
{
class Comb
{
public:
    Comb(size_t delay, float feedback, float damp) : m_line(delay, 0.0f), m_feedback(feedback), m_damp(damp)
    {
    }
    float Process(float x)
    {
        float y = m_line[m_pos];
        // Smooths what is fed back (0.7 new, 0.3 old at a damp of 0.3), so high frequencies die
        // sooner with each round.
        m_low = y + m_damp * (m_low - y);
        m_line[m_pos] = x + m_low * m_feedback;
        m_pos = (m_pos + 1) % m_line.size();
        return y;
    }

private:
    Buffer m_line;
    size_t m_pos = 0;
    float m_feedback, m_damp, m_low = 0.0f;
};

class AllPass
{
public:
    explicit AllPass(size_t delay) : m_line(delay, 0.0f) {}
    // A single pulse of 1 comes out as -0.5 at once, then as 1, 0.5, 0.25 and so on, one delay
    // apart.
    float Process(float x)
    {
        float d = m_line[m_pos];
        float y = d - 0.5f * x;
        m_line[m_pos] = x + 0.5f * d;
        m_pos = (m_pos + 1) % m_line.size();
        return y;
    }

private:
    Buffer m_line;
    size_t m_pos = 0;
};
} // namespace

Buffer Reverb(const Buffer& in, int rate, float seconds, float wet, bool circular)
{
    const double combMs[] = {29.7, 37.1, 41.1, 43.7};
    std::vector<Comb> combs;
    for (double ms : combMs)
    {
        double delay = ms / 1000.0;
        // Each round trip loses its share of the 60 dB: 29.7 ms with a 1 s tail gives about 0.81.
        float g = static_cast<float>(std::pow(10.0, -3.0 * delay / seconds));
        combs.emplace_back(static_cast<size_t>(delay * rate), g, 0.3f);
    }
    AllPass a1(static_cast<size_t>(0.005 * rate)), a2(static_cast<size_t>(0.0017 * rate));
    Buffer out(in.size());
    // A loop runs through twice: the first pass fills the tail that the second pass keeps.
    for (int pass = circular ? 0 : 1; pass < 2; ++pass)
        for (size_t i = 0; i < in.size(); ++i)
        {
            float x = in[i] * 0.25f, sum = 0.0f;
            for (Comb& c : combs)
                sum += c.Process(x);
            out[i] = in[i] * (1.0f - wet) + a2.Process(a1.Process(sum)) * wet;
        }
    return out;
}

Buffer ReverbTail(const Buffer& in, int rate, float seconds, float wet)
{
    Buffer padded = in;
    padded.resize(in.size() + static_cast<size_t>(seconds * 0.5f * rate), 0.0f);
    return Reverb(padded, rate, seconds, wet);
}

} // namespace synth
