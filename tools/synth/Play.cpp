/*
 * Builds eight short one-shot effects from oscillators, filters and instrument voices. Each recipe
 * renders its layers into buffers, mixes them at chosen start times and gains, in some cases adds
 * a reverb tail, and ends in Done, which passes the mix to Finish and pairs it with the sample
 * rate. The oscillators, filters and random generators are locals that the per-sample lambdas
 * capture by reference, so the recipes share no state here. PlayRecipes exposes the functions as a
 * table, and nothing is rendered until a caller runs an entry.
 */
#include "Filters.h"
#include "Instruments.h"
#include "Recipes.h"
#include "Reverb.h"

namespace synth
{

constexpr int kRate = 44100;

namespace
{
Sound Done(Buffer b, float peak, float fade = 0.02f)
{
    Finish(b, kRate, peak, fade);
    return {kRate, std::move(b)};
}

/// High noise ticking for `seconds`: the edge of a click.
Buffer Tick(float tau, uint32_t seed)
{
    Osc n(Wave::Noise, kRate, seed);
    Biquad hp(Biquad::Kind::HighPass, kRate);
    hp.Tune(3000.0, 0.7);
    // Rendering stops after six times tau: 18 ms of noise for a tau of 0.003, 12 ms for 0.002.
    return Render(kRate, tau * 6.0f,
                  [&](double t) { return hp.Process(n.Next(0.0)) * Decay(float(t), tau); });
}

Sound SlingStretch()
{
    // Rubber creaks by sticking and slipping: a train of jittered pulses ringing two resonances.
    Rng rng(201);
    const double seconds = 0.5;
    Buffer pulses = Silence(kRate, seconds);
    double t = 0.0;
    while (t < seconds)
    {
        // The loop condition keeps t below 0.5, so the index is at most 22049. Even the shortest
        // gap, about 5.6 ms, spans some 245 samples, so no two pulses land on the same one.
        pulses[static_cast<size_t>(t * kRate)] = rng.Range(0.5f, 1.0f);
        double rate = 45.0 + 90.0 * t / seconds;
        // One period of the current rate, give or take a quarter: about 22 ms at 45 Hz, shrinking
        // towards 7 ms near 135 Hz, so the creak quickens as the stretch goes on.
        t += (1.0 / rate) * rng.Range(0.75f, 1.25f);
    }
    Biquad r1(Biquad::Kind::BandPass, kRate), r2(Biquad::Kind::BandPass, kRate);
    OnePole soft(3000.0, kRate);
    Buffer b(pulses.size());
    for (size_t i = 0; i < b.size(); ++i)
    {
        double ti = static_cast<double>(i) / kRate;
        // Retuned for every sample, so the resonances climb along with the pulse rate: 650 to 950
        // Hz here, 1500 to 2000 Hz below.
        r1.Tune(650.0 + 300.0 * ti / seconds, 7.0);
        r2.Tune(1500.0 + 500.0 * ti / seconds, 9.0);
        // Half a sine period: zero at the start, full at 0.25 s and back near zero at the end.
        float swell = static_cast<float>(std::sin(kPi * ti / seconds));
        b[i] = swell * soft.Process(r1.Process(pulses[i]) + 0.6f * r2.Process(pulses[i]));
    }
    return Done(b, 0.55f, 0.03f);
}

Sound SlingRelease()
{
    Osc n(Wave::Noise, kRate, 211), s(Wave::Sine, kRate);
    Biquad bp(Biquad::Kind::BandPass, kRate);
    Buffer whoosh = Render(
        kRate, 0.5,
        [&](double t)
        {
            // Both sweeps name 2200 Hz as the turning point at 0.12 s. Change one without the
            // other and the filter jumps in the middle of the whoosh.
            bp.Tune(t < 0.12 ? Sweep(300.0, 2200.0, t, 0.12) : Sweep(2200.0, 500.0, t - 0.12, 0.33), 1.5);
            float ft = static_cast<float>(t);
            return bp.Process(n.Next(0.0)) * std::min(1.0f, ft / 0.03f) * Decay(ft, 0.15f);
        });
    Buffer twang =
        Render(kRate, 0.5,
               [&](double t)
               {
                   float wobble = 1.0f + 0.35f * static_cast<float>(std::sin(kTwoPi * 18.0 * t));
                   return s.Next(Sweep(180.0, 110.0, t, 0.2)) * Decay(static_cast<float>(t), 0.12f) * wobble;
               });
    Buffer b = whoosh;
    MixInto(b, twang, kRate, 0.0, 0.5f);
    MixInto(b, Pluck(kRate, 98.0, 0.15f, 0.4f, 212), kRate, 0.0);
    return Done(ReverbTail(b, kRate, 0.5f, 0.12f), 0.75f, 0.05f);
}

Sound Split()
{
    Buffer b;
    const double notes[] = {76, 83, 88, 95}; // a rising open fifth arpeggio, like a spell
    for (int i = 0; i < 4; ++i)
        MixInto(b, Bell(kRate, Midi(notes[i]), 0.05f, 0.5f), kRate, 0.06 * i);
    Osc a(Wave::Sine, kRate), c(Wave::Sine, kRate);
    Buffer sweep = Render(kRate, 0.4,
                          [&](double t)
                          {
                              double f = Sweep(600.0, 2400.0, t, 0.3);
                              float trem = 0.6f + 0.4f * static_cast<float>(std::sin(kTwoPi * 30.0 * t));
                              // The second sine runs 1% sharp, so the pair beats faster as it
                              // rises: 6 Hz at 600 Hz, 24 Hz at 2400 Hz. The half sine takes the
                              // layer to silence at both ends of its 0.4 s.
                              return trem * (a.Next(f) + c.Next(f * 1.01)) * std::sin(kPi * t / 0.4);
                          });
    MixInto(b, sweep, kRate, 0.0, 0.25f);
    Rng rng(221);
    for (int i = 0; i < 10; ++i)
        MixInto(b, Clink(kRate, rng.Range(3000.0f, 6000.0f), 0.15f, 0.03f, 222 + i), kRate,
                rng.Range(0.05f, 0.45f));
    // The cut comes before the reverb, so the tail rings on after it; ReverbTail adds half of the
    // 1.0 s as room for that.
    CutTo(b, kRate, 0.6, 0.2);
    return Done(ReverbTail(b, kRate, 1.0f, 0.35f), 0.65f, 0.1f);
}

Sound Coin()
{
    Buffer b;
    // Two quick rising notes: the classic "you got it".
    struct Note
    {
        double midi, at;
        float gate;
    };
    for (const Note& n : {Note{83.0, 0.0, 0.06f}, Note{88.0, 0.075, 0.08f}})
    {
        // Made anew for each note, so no phase or filter memory carries over from the first note
        // to the second.
        Osc sq(Wave::Square, kRate), tri(Wave::Triangle, kRate);
        OnePole lp(5000.0, kRate);
        double f = Midi(n.midi);
        float gate = n.gate;
        Buffer tone = Render(kRate, gate + 0.35f,
                             [&](double t)
                             {
                                 float ft = static_cast<float>(t);
                                 // The decay is timed from the end of the gate, not from the
                                 // note's start. The first note lets go at 0.06 s and is still
                                 // fading when the second enters at 0.075 s.
                                 float env = ft < gate ? 1.0f : Decay(ft - gate, 0.09f);
                                 return env * lp.Process(0.5f * sq.Next(f) + 0.5f * tri.Next(f));
                             });
        MixInto(b, tone, kRate, n.at);
    }
    return Done(ReverbTail(b, kRate, 0.4f, 0.12f), 0.6f, 0.05f);
}

Sound Star()
{
    Buffer b = Bell(kRate, Midi(88), 0.1f, 1.0f);
    MixInto(b, Bell(kRate, Midi(95), 0.1f, 0.6f), kRate, 0.05);
    Rng rng(231);
    for (int i = 0; i < 6; ++i)
        MixInto(b, Clink(kRate, rng.Range(3000.0f, 6000.0f), 0.25f, 0.03f, 232 + i), kRate,
                rng.Range(0.0f, 0.35f));
    CutTo(b, kRate, 0.7, 0.25);
    return Done(ReverbTail(b, kRate, 1.0f, 0.3f), 0.65f, 0.15f);
}

Sound ButtonPress()
{
    Osc sq(Wave::Square, kRate);
    OnePole lp(3000.0, kRate);
    Buffer b = Render(
        kRate, 0.14,
        [&](double t)
        { return lp.Process(sq.Next(Sweep(660.0, 990.0, t, 0.03))) * Decay(static_cast<float>(t), 0.035f); });
    MixInto(b, Tick(0.003f, 241), kRate, 0.0, 0.6f);
    return Done(b, 0.6f);
}

Sound Click()
{
    Osc s(Wave::Sine, kRate);
    Buffer b =
        Render(kRate, 0.05, [&](double t) { return s.Next(1800.0) * Decay(static_cast<float>(t), 0.006f); });
    MixInto(b, Tick(0.002f, 251), kRate, 0.0, 0.5f);
    return Done(b, 0.5f, 0.01f);
}

Sound EnemyHit()
{
    Osc a(Wave::Square, kRate), b2(Wave::Square, kRate), c(Wave::Saw, kRate);
    Biquad lp(Biquad::Kind::LowPass, kRate);
    lp.Tune(2500.0, 0.8);
    Buffer b = Render(kRate, 0.35,
                      [&](double t)
                      {
                          // One factor scales all three oscillators, so their intervals hold while
                          // the pitch sinks by a fifth of its frequency, 150 Hz ending at 120 Hz.
                          double drop = Sweep(1.0, 0.8, t, 0.3);
                          float ft = static_cast<float>(t);
                          float env =
                              std::min(1.0f, ft / 0.005f) * (ft < 0.28f ? 1.0f : Decay(ft - 0.28f, 0.02f));
                          float s = a.Next(150.0 * drop) + b2.Next(151.5 * drop) + 0.6f * c.Next(75.0 * drop);
                          // 2.6 is the sum of the three weights (1 + 1 + 0.6), which keeps the mix
                          // in the range of a single oscillator before tanh rounds off its peaks.
                          // The envelope multiplies afterwards, so fading does not alter the
                          // amount of distortion.
                          return env * std::tanh(1.5f * lp.Process(s / 2.6f));
                      });
    return Done(b, 0.6f);
}
} // namespace

// The names double as output file names and as the command line's filter in main.cpp, so renaming
// an entry renames its clip.
std::vector<Recipe> PlayRecipes()
{
    return {{"sling_stretch", SlingStretch},
            {"sling_release", SlingRelease},
            {"split", Split},
            {"coin", Coin},
            {"star", Star},
            {"button_press", ButtonPress},
            {"click", Click},
            {"enemy_hit", EnemyHit}};
}

} // namespace synth
