/*
 * Renders single notes and drum hits into fresh buffers. Most voices hand Render a function of
 * time that multiplies a tone by an envelope; Pluck runs its own loop over a delay line. Where
 * oscillators or filters are used, the function holds references to them and advances them, so it
 * must run exactly once per sample and in order. Velocity scales the output linearly and does not
 * alter the tone.
 */
#include "Instruments.h"
#include "Filters.h"

namespace synth
{

Buffer Bell(int rate, double freq, float gate, float vel)
{
    // The fundamental's decay time is 0.5 + gate, and the length is the gate plus three of those.
    // A gate of 0.1 s gives 1.9 s, by which time the fundamental is near 4 percent and Render's
    // closing fade hides the rest.
    double len = gate + 3.0 * (0.5 + gate);
    return Render(rate, len,
                  [=](double t)
                  {
                      float ft = static_cast<float>(t);
                      return vel *
                             (std::sin(kTwoPi * freq * t) * Decay(ft, 0.5f + gate) +
                              0.3 * std::sin(kTwoPi * 2.0 * freq * t) * Decay(ft, 0.25f) +
                              0.12 * std::sin(kTwoPi * 3.01 * freq * t) * Decay(ft, 0.1f)) *
                             std::min(1.0, t / 0.002);
                  });
}

Buffer Marimba(int rate, double freq, float gate, float vel)
{
    // The gate only lengthens the buffer; the decay times are fixed, as for a bar that is struck
    // and left alone.
    return Render(rate, gate + 1.0,
                  [=](double t)
                  {
                      float ft = static_cast<float>(t);
                      return vel *
                             (std::sin(kTwoPi * freq * t) * Decay(ft, 0.3f) +
                              0.25 * std::sin(kTwoPi * 3.93 * freq * t) * Decay(ft, 0.05f)) *
                             std::min(1.0, t / 0.002);
                  });
}

Buffer Pluck(int rate, double freq, float gate, float vel, uint32_t seed)
{
    Rng rng(seed);
    // The period is cut to whole samples, which sharpens the pitch slightly: 440 Hz at 44100 gives
    // 100 samples, or 441 Hz. The frequency must not exceed the rate, or the line would be empty.
    size_t period = static_cast<size_t>(rate / freq);
    Buffer line(period);
    for (float& s : line)
        s = rng.Bipolar();
    // The extra 0.4 s is five release time constants, which brings the note below 1 percent at the
    // end; there is no Render fade here.
    Buffer out = Silence(rate, gate + 0.4);
    size_t pos = 0;
    float prev = 0.0f;
    for (size_t i = 0; i < out.size(); ++i)
    {
        float cur = line[pos];
        // Averaging neighbours darkens the string as it rings; 0.996 sets how long it rings.
        line[pos] = 0.996f * 0.5f * (cur + prev);
        // Keeps the value as read, not the averaged one just stored, so each pass filters the
        // previous pass only once.
        prev = cur;
        pos = (pos + 1) % period;
        float t = static_cast<float>(i) / rate;
        out[i] = vel * cur * (t < gate ? 1.0f : Decay(t - gate, 0.08f));
    }
    return out;
}

Buffer Bass(int rate, double freq, float gate, float vel)
{
    Adsr env{0.004f, 0.25f, 0.55f, 0.06f};
    Osc tri(Wave::Triangle, rate), sq(Wave::Square, rate);
    OnePole lp(700.0, rate);
    return Render(rate, env.Length(gate),
                  [&](double t)
                  {
                      float ft = static_cast<float>(t);
                      // The triangle starts at its peak of 1, so the envelope's rise from 0 is
                      // what prevents a click.
                      return vel * env.Level(ft, gate) * lp.Process(tri.Next(freq) + 0.35f * sq.Next(freq));
                  });
}

Buffer Flute(int rate, double freq, float gate, float vel, uint32_t seed)
{
    Adsr env{0.04f, 0.15f, 0.8f, 0.1f};
    Osc sine(Wave::Sine, rate), over(Wave::Sine, rate), breath(Wave::Noise, rate, seed);
    Biquad air(Biquad::Kind::BandPass, rate);
    air.Tune(freq * 2.0, 2.0);
    return Render(rate, env.Length(gate),
                  [&](double t)
                  {
                      float ft = static_cast<float>(t);
                      // Vibrato waits 0.18 s, then deepens over 0.2 s to 0.4 percent: at 0.28 s it
                      // is at half depth, and at full depth a 440 Hz note swings by about 1.8 Hz.
                      double vib = t > 0.18 ? 1.0 + 0.004 * std::sin(kTwoPi * 5.2 * t) *
                                                        std::min(1.0, (t - 0.18) / 0.2)
                                            : 1.0;
                      double f = freq * vib;
                      float tone = sine.Next(f) + 0.18f * over.Next(2.0 * f);
                      return vel * env.Level(ft, gate) * (tone + 0.12f * air.Process(breath.Next(0.0)));
                  });
}

Buffer Pad(int rate, double freq, float gate, float vel)
{
    Adsr env{0.5f, 0.6f, 0.8f, 0.9f};
    // Different starting phases keep the three jumps from lining up at the start. The detuning
    // makes neighbours beat slowly, at about 1.3 Hz for a 440 Hz note.
    Osc a(Wave::Saw, rate, 1, 0.0), b(Wave::Saw, rate, 2, 0.33), c(Wave::Saw, rate, 3, 0.71);
    Biquad lp(Biquad::Kind::LowPass, rate);
    lp.Tune(900.0, 0.6);
    return Render(rate, env.Length(gate),
                  [&](double t)
                  {
                      float ft = static_cast<float>(t);
                      float s = (a.Next(freq * 0.997) + b.Next(freq) + c.Next(freq * 1.003)) / 3.0f;
                      return vel * env.Level(ft, gate) * lp.Process(s);
                  });
}

Buffer Brass(int rate, double freq, float gate, float vel)
{
    Adsr env{0.03f, 0.2f, 0.75f, 0.15f};
    Osc a(Wave::Saw, rate), b(Wave::Saw, rate, 1, 0.5);
    Biquad lp(Biquad::Kind::LowPass, rate);
    return Render(rate, env.Length(gate),
                  [&](double t)
                  {
                      float ft = static_cast<float>(t);
                      float level = env.Level(ft, gate);
                      // The cut-off follows the envelope from 1.5 times the note's frequency at
                      // silence to 5.5 times at full level, settling near 4.5 times on the
                      // sustain, so the tone brightens with loudness.
                      lp.Tune(freq * (1.5 + 4.0 * level), 0.9);
                      return vel * level * lp.Process(0.5f * (a.Next(freq) + b.Next(freq * 1.004)));
                  });
}

Buffer Kick(int rate, float vel)
{
    Osc s(Wave::Sine, rate);
    return Render(rate, 0.45,
                  [&](double t) {
                      // Pitch and loudness share the 0.12 s figure: when the sweep reaches 45 Hz
                      // the level is down to about 37 percent. The sine starts at zero, so no
                      // attack ramp is needed.
                      return vel * s.Next(Sweep(160.0, 45.0, t, 0.12)) * Decay(static_cast<float>(t), 0.12f);
                  });
}

Buffer Shaker(int rate, float vel, uint32_t seed)
{
    Osc n(Wave::Noise, rate, seed);
    Biquad hp(Biquad::Kind::HighPass, rate);
    // Tied to the rate, so it stays under the limit in Tune: 13230 Hz at 44100.
    hp.Tune(0.3 * rate, 0.7);
    return Render(rate, 0.09,
                  [&](double t)
                  {
                      float ft = static_cast<float>(t);
                      // The 12 ms rise softens the onset; the decay is already running, so the
                      // envelope peaks near 0.62.
                      float env = std::min(1.0f, ft / 0.012f) * Decay(ft, 0.025f);
                      return vel * env * hp.Process(n.Next(0.0));
                  });
}

Buffer Bongo(int rate, double freq, float vel, uint32_t seed)
{
    Osc s(Wave::Sine, rate), n(Wave::Noise, rate, seed);
    Biquad bp(Biquad::Kind::BandPass, rate);
    bp.Tune(freq * 3.0, 1.5);
    return Render(rate, 0.25,
                  [&](double t)
                  {
                      float ft = static_cast<float>(t);
                      // The pitch starts 30 percent high and settles in 20 ms, while the noise
                      // dies seven times faster than the body, leaving a slap and then a tone.
                      return vel * (s.Next(Sweep(freq * 1.3, freq, t, 0.02)) * Decay(ft, 0.07f) +
                                    0.4f * bp.Process(n.Next(0.0)) * Decay(ft, 0.01f));
                  });
}

Buffer Clink(int rate, double base, float vel, float ring, uint32_t seed)
{
    Rng rng(seed);
    // Glass rings at partials that are not whole multiples: that is what makes it sound glassy.
    const double ratios[] = {1.0, 2.32, 4.25, 6.63};
    double freqs[4], taus[4], amps[4], phases[4];
    for (int k = 0; k < 4; ++k)
    {
        // Up to 1.5 percent of random detuning makes pings with different seeds differ. Higher
        // partials get shorter decays and lower levels: the fourth has ring / 3.4 and 1 / 3.1.
        freqs[k] = base * ratios[k] * rng.Range(0.985f, 1.015f);
        taus[k] = ring / (1.0 + 0.8 * k);
        amps[k] = 1.0 / (1.0 + 0.7 * k);
        phases[k] = rng.Uniform();
    }
    return Render(rate, ring * 4.0,
                  [&](double t)
                  {
                      double v = 0.0;
                      for (int k = 0; k < 4; ++k)
                          if (freqs[k] < std::min(12000.0, 0.45 * rate)) // higher still only hurts
                              v += amps[k] * std::sin(kTwoPi * (freqs[k] * t + phases[k])) *
                                   std::exp(-t / taus[k]);
                      // Random phases mean the sum rarely starts at zero, so this 0.8 ms ramp
                      // removes the click.
                      return vel * v * std::min(1.0, t / 0.0008);
                  });
}

} // namespace synth
