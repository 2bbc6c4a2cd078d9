#pragma once
#include <cmath>
#include <cstdint>
#include <vector>

namespace synth
{

constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2.0 * kPi;

/// Mono samples in -1..1.
using Buffer = std::vector<float>;

/// A sound ready to write: samples and their rate.
struct Sound
{
    int rate = 44100;
    Buffer samples;
};

/// Seeded noise (xorshift32): the same seed gives the same numbers, so output files never change.
class Rng
{
public:
    explicit Rng(uint32_t seed) : m_state(seed ? seed : 0x9e3779b9u) {}
    /// Uniform in [0, 1).
    float Uniform()
    {
        m_state ^= m_state << 13;
        m_state ^= m_state >> 17;
        m_state ^= m_state << 5;
        return static_cast<float>(m_state >> 8) / 16777216.0f;
    }
    /// Uniform in [-1, 1).
    float Bipolar() { return Uniform() * 2.0f - 1.0f; }
    /// Uniform in [lo, hi).
    float Range(float lo, float hi) { return lo + (hi - lo) * Uniform(); }

private:
    uint32_t m_state;
};

enum class Wave
{
    Sine,
    Square,
    Saw,
    Triangle,
    Noise
};

/// A phase-accumulating oscillator whose frequency may change every sample. Square and saw are
/// smoothed at their jumps so that high notes do not alias into harsh tones.
class Osc
{
public:
    Osc(Wave wave, int rate, uint32_t seed = 1, double phase = 0.0)
        : m_wave(wave), m_rate(rate), m_phase(phase), m_rng(seed)
    {
    }
    /// The next sample at `freq` Hz (noise ignores the frequency).
    float Next(double freq);

private:
    Wave m_wave;
    int m_rate;
    double m_phase;
    Rng m_rng;
};

/// Attack-decay-sustain-release envelope; times in seconds, sustain as a level 0..1.
struct Adsr
{
    float attack = 0.005f;
    float decay = 0.1f;
    float sustain = 0.7f;
    float release = 0.1f;
    /// The level at `t` seconds after note-on, for a note held `gate` seconds.
    float Level(float t, float gate) const;
    /// Total sounding length of a note held `gate` seconds.
    float Length(float gate) const { return gate + release; }
};

/// exp(-t / tau): the ring-out of struck things.
inline float Decay(float t, float tau)
{
    return std::exp(-t / tau);
}

/// Exponential glide from f0 to f1 over `seconds`, then held at f1.
inline double Sweep(double f0, double f1, double t, double seconds)
{
    double x = t >= seconds ? 1.0 : (t <= 0.0 ? 0.0 : t / seconds);
    return f0 * std::pow(f1 / f0, x);
}

/// Frequency of a MIDI note number (69 = A4 = 440 Hz).
inline double Midi(double note)
{
    return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
}

/// A silent buffer of `seconds`.
inline Buffer Silence(int rate, double seconds)
{
    return Buffer(static_cast<size_t>(std::lround(seconds * rate)), 0.0f);
}

/// Adds `src` x gain into `dst` starting `atSeconds` in; grows `dst` if needed.
void MixInto(Buffer& dst, const Buffer& src, int rate, double atSeconds, float gain = 1.0f);

/// Removes DC, cuts the inaudible tail, adds a 1 ms fade-in and a short fade-out against clicks,
/// and scales to the given peak.
void Finish(Buffer& b, int rate, float peak, float fadeOutSeconds = 0.01f);

/// Shortens the buffer to `seconds`, fading out over its last `fade` seconds.
void CutTo(Buffer& b, int rate, double seconds, double fade);

/// Largest absolute sample.
float Peak(const Buffer& b);

} // namespace synth
