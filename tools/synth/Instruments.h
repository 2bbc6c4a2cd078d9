#pragma once
#include "Dsp.h"
#include <algorithm>

namespace synth
{

/// Fills `seconds` of samples with fn(t) (t in seconds from the start), fading out over the
/// last 5 ms so that a note cut at its end does not click.
template <class F> Buffer Render(int rate, double seconds, F fn)
{
    Buffer b = Silence(rate, seconds);
    size_t fade = std::min(b.size(), static_cast<size_t>(rate / 200));
    for (size_t i = 0; i < b.size(); ++i)
    {
        float s = static_cast<float>(fn(static_cast<double>(i) / rate));
        size_t left = b.size() - i;
        b[i] = left < fade ? s * static_cast<float>(left) / static_cast<float>(fade) : s;
    }
    return b;
}

// Voices shared by the effects and the music. Each renders one note at `freq` Hz, velocity
// `vel` 0..1, held `gate` seconds, into a fresh buffer that includes its ring-out.

/// A soft bell: a sine with a few decaying overtones.
Buffer Bell(int rate, double freq, float gate, float vel);
/// A wooden bar struck with a mallet: fundamental plus its typical high partial.
Buffer Marimba(int rate, double freq, float gate, float vel);
/// A plucked string (a noise burst circulating in a damped delay line).
Buffer Pluck(int rate, double freq, float gate, float vel, uint32_t seed);
/// A round plucky bass: triangle and a little square through a low-pass.
Buffer Bass(int rate, double freq, float gate, float vel);
/// A breathy flute with delayed vibrato.
Buffer Flute(int rate, double freq, float gate, float vel, uint32_t seed);
/// A slow, warm pad of detuned saws.
Buffer Pad(int rate, double freq, float gate, float vel);
/// A bright brass-like tone: saw through a low-pass that opens with the attack.
Buffer Brass(int rate, double freq, float gate, float vel);
/// A kick drum: a sine dropping fast in pitch.
Buffer Kick(int rate, float vel);
/// A shaker: a short burst of high noise.
Buffer Shaker(int rate, float vel, uint32_t seed);
/// A hand drum: a short pitched knock.
Buffer Bongo(int rate, double freq, float vel, uint32_t seed);
/// A glass ping: inharmonic partials around `base` Hz, each ringing its own time.
Buffer Clink(int rate, double base, float vel, float ring, uint32_t seed);

} // namespace synth
