/*
 * Builds the impact and breakage sounds by layering short synthetic parts. Crack supplies filtered
 * noise, Thud a falling sine and Shards a scatter of glass pings; each recipe mixes such layers
 * with MixInto and ends in Done. Since Done rescales to a fixed peak, the gains inside a recipe
 * set only the balance between its layers, except in TntExplosion, where they also decide how hard
 * the mix saturates.
 */
#include "Filters.h"
#include "Instruments.h"
#include "Recipes.h"
#include "Reverb.h"

namespace synth
{

// Every layer must use this one rate, because MixInto adds sample to sample without resampling.
constexpr int kRate = 44100;

namespace
{
/// A burst of filtered noise with a sharp attack, the crack of anything breaking.
Buffer Crack(double centre, double q, float tau, float seconds, uint32_t seed,
             Biquad::Kind kind = Biquad::Kind::BandPass)
{
    Osc n(Wave::Noise, kRate, seed);
    Biquad f(kind, kRate);
    f.Tune(centre, q);
    // The lambda refers to the oscillator and filter above, whose state moves on with each call;
    // Render calls it once per sample in time order. The attack ramp lasts 0.5 ms, about 22
    // samples.
    return Render(kRate, seconds,
                  [&](double t)
                  {
                      float ft = static_cast<float>(t);
                      return f.Process(n.Next(0.0)) * std::min(1.0f, ft / 0.0005f) * Decay(ft, tau);
                  });
}

/// A body that drops in pitch as it rings: the low part of a thud or a boom.
Buffer Thud(double f0, double f1, double glide, float tau, float seconds)
{
    // An accumulating oscillator lets the pitch glide without jumps in phase, which computing
    // sin(f * t) with a changing f would not.
    Osc s(Wave::Sine, kRate);
    return Render(kRate, seconds,
                  [&](double t) {
                      return s.Next(Sweep(f0, f1, t, glide)) * Decay(static_cast<float>(t), tau) *
                             std::min(1.0, t / 0.001);
                  });
}

/// Many glass pieces ringing at random moments, most of them early.
Buffer Shards(int count, double lo, double hi, float spread, uint32_t seed)
{
    Rng rng(seed);
    Buffer out;
    for (int i = 0; i < count; ++i)
    {
        // Squaring u crowds the pieces toward the start: with a spread of 0.35 s, u = 0.5 lands at
        // 0.0875 s, so half of them are expected in the first quarter. The same u lowers the
        // velocity, making late pieces quieter.
        float u = rng.Uniform();
        float at = spread * u * u;
        float vel = 0.9f * (1.0f - 0.6f * u) * rng.Range(0.4f, 1.0f);
        MixInto(out,
                Clink(kRate, rng.Range(float(lo), float(hi)), vel, rng.Range(0.03f, 0.1f), seed + 17 * i),
                kRate, at);
    }
    return out;
}

Sound Done(Buffer b, float peak, float fade = 0.02f)
{
    // Finish works in place on this function's own copy, which is then moved into the Sound.
    Finish(b, kRate, peak, fade);
    return {kRate, std::move(b)};
}

Sound BottleHit()
{
    // Two pings 4 ms apart, the second higher and quieter, over a 10 ms high-passed tick that
    // marks the contact.
    Buffer b = Clink(kRate, 1900.0, 1.0f, 0.12f, 11);
    MixInto(b, Clink(kRate, 2650.0, 0.5f, 0.08f, 12), kRate, 0.004);
    MixInto(b, Crack(6000.0, 0.7, 0.002f, 0.01f, 13, Biquad::Kind::HighPass), kRate, 0.0, 0.4f);
    return Done(ReverbTail(b, kRate, 0.6f, 0.15f), 0.8f);
}

Sound BottleBreak()
{
    Buffer b = Crack(3000.0, 0.9, 0.06f, 0.3f, 21);
    MixInto(b, Thud(220.0, 120.0, 0.05, 0.04f, 0.15f), kRate, 0.0, 0.5f);
    // The shards start 5 ms in, so the noise burst and the low body are heard first.
    MixInto(b, Shards(18, 1800.0, 5500.0, 0.35f, 22), kRate, 0.005, 0.7f);
    return Done(ReverbTail(b, kRate, 0.8f, 0.2f), 0.85f, 0.05f);
}

Sound GlassBreak()
{
    Buffer b = Crack(2500.0, 0.7, 0.05f, 0.25f, 31, Biquad::Kind::HighPass);
    MixInto(b, Shards(30, 2500.0, 7000.0, 0.6f, 32), kRate, 0.003, 0.6f);
    return Done(ReverbTail(b, kRate, 1.0f, 0.22f), 0.85f, 0.06f);
}

Sound CrateHit()
{
    Buffer b = Thud(200.0, 110.0, 0.06, 0.08f, 0.3f);
    // High q values leave two narrow bands of noise that ring like wooden resonances, while the 4
    // ms burst at 2500 Hz gives the edge of the blow.
    MixInto(b, Crack(420.0, 3.0, 0.05f, 0.25f, 41), kRate, 0.0, 1.2f);
    MixInto(b, Crack(980.0, 4.0, 0.03f, 0.15f, 42), kRate, 0.0, 0.8f);
    MixInto(b, Crack(2500.0, 1.0, 0.004f, 0.03f, 43), kRate, 0.0, 0.5f);
    return Done(ReverbTail(b, kRate, 0.4f, 0.1f), 0.85f);
}

Sound CrateBreak()
{
    Rng rng(51);
    Buffer b = Thud(180.0, 90.0, 0.08, 0.1f, 0.35f);
    // Six splinters start within the first 0.25 s and ten quieter ticks follow between 0.05 and
    // 0.45 s. MixInto lengthens the buffer for any that run past the thud's 0.35 s.
    for (int i = 0; i < 6; ++i)
        MixInto(b, Crack(rng.Range(1200.0f, 2600.0f), 1.2, rng.Range(0.015f, 0.04f), 0.15f, 52 + i), kRate,
                rng.Range(0.0f, 0.25f), rng.Range(0.5f, 1.0f));
    for (int i = 0; i < 10; ++i)
        MixInto(b, Crack(5000.0, 0.7, 0.002f, 0.01f, 60 + i, Biquad::Kind::HighPass), kRate,
                rng.Range(0.05f, 0.45f), rng.Range(0.1f, 0.35f));
    // A gate of 0 still gives a full second of ring, so these two late notes set the length before
    // the reverb: 1.2 to 1.4 s.
    for (int i = 0; i < 2; ++i)
        MixInto(b, Marimba(kRate, rng.Range(260.0f, 380.0f), 0.0f, 0.35f), kRate, rng.Range(0.2f, 0.4f));
    return Done(ReverbTail(b, kRate, 0.5f, 0.12f), 0.85f, 0.05f);
}

Sound WoodHit()
{
    // Both bodies finish their drop within 20 ms, so they read as a knock with a pitch and not as
    // a boom.
    Buffer b = Thud(720.0, 560.0, 0.02, 0.04f, 0.18f);
    MixInto(b, Thud(1650.0, 1600.0, 0.02, 0.02f, 0.1f), kRate, 0.0, 0.4f);
    MixInto(b, Crack(2000.0, 1.2, 0.008f, 0.05f, 71), kRate, 0.0, 0.6f);
    return Done(ReverbTail(b, kRate, 0.3f, 0.1f), 0.75f);
}

Sound ChainHit()
{
    Rng rng(81);
    const double ratios[] = {1.0, 1.47, 2.09, 2.56};
    Buffer b;
    // Start time and loudness carry over from link to link: each ping comes 20 to 70 ms after the
    // last, at 70 to 95 percent of its level.
    float at = 0.0f, amp = 1.0f;
    for (int k = 0; k < 9; ++k)
    {
        double base = rng.Range(2500.0f, 4200.0f);
        float ring = rng.Range(0.04f, 0.08f);
        // Four time constants leave the lowest partial at about 2 percent, and higher ones fade
        // faster. The highest possible partial, 4200 * 2.56 = 10752 Hz, stays below half the
        // sample rate.
        Buffer ping = Render(kRate, ring * 4.0f,
                             [&](double t)
                             {
                                 double v = 0.0;
                                 for (int p = 0; p < 4; ++p)
                                     v += std::sin(kTwoPi * base * ratios[p] * t) *
                                          std::exp(-t * (1.0 + p) / ring) / (1.0 + p);
                                 return v;
                             });
        MixInto(b, ping, kRate, at, amp);
        MixInto(b, Crack(7000.0, 0.7, 0.002f, 0.01f, 90 + k, Biquad::Kind::HighPass), kRate, at, 0.3f * amp);
        at += rng.Range(0.02f, 0.07f);
        amp *= rng.Range(0.7f, 0.95f);
    }
    return Done(ReverbTail(b, kRate, 0.5f, 0.15f), 0.75f, 0.04f);
}

Sound TntExplosion()
{
    Osc n(Wave::Noise, kRate, 101);
    Biquad lp(Biquad::Kind::LowPass, kRate);
    Buffer rumble =
        Render(kRate, 1.7,
               [&](double t)
               {
                   // Retuned before each sample so the rumble darkens as it fades. The glide is
                   // exponential: halfway through its one second the cut-off is about 648 Hz, not
                   // the midpoint of 3500 and 120.
                   lp.Tune(Sweep(3500.0, 120.0, t, 1.0), 0.8);
                   float ft = static_cast<float>(t);
                   return lp.Process(n.Next(0.0)) * std::min(1.0f, ft / 0.005f) * Decay(ft, 0.35f);
               });
    Buffer b = Crack(1000.0, 0.7, 0.02f, 0.1f, 102, Biquad::Kind::HighPass);
    MixInto(b, rumble, kRate, 0.0, 2.2f);
    MixInto(b, Thud(90.0, 32.0, 0.6, 0.4f, 1.7f), kRate, 0.0, 1.0f);
    Rng rng(103);
    for (int i = 0; i < 14; ++i)
        MixInto(b, Crack(rng.Range(600.0f, 1800.0f), 1.0, 0.006f, 0.03f, 110 + i), kRate,
                rng.Range(0.1f, 0.8f), rng.Range(0.1f, 0.3f));
    for (float& s : b)
        s = std::tanh(1.6f * s); // a little saturation gives the boom its punch
    // The reverb follows the saturation, so the tail itself is not distorted. CutTo then limits
    // the length to 1.45 s, and Done comes last because these steps change the peak.
    b = ReverbTail(b, kRate, 1.2f, 0.25f);
    CutTo(b, kRate, 1.45, 0.3);
    return Done(b, 0.95f);
}

Sound BallGround()
{
    // The one recipe here with no reverb; its longest layer is the 0.3 s thud.
    Buffer b = Thud(130.0, 55.0, 0.08, 0.09f, 0.3f);
    MixInto(b, Crack(400.0, 0.7, 0.03f, 0.15f, 121, Biquad::Kind::LowPass), kRate, 0.0, 1.5f);
    return Done(b, 0.8f, 0.05f);
}

Sound BalloonPop()
{
    // All three layers start together and end within 0.12 s, so the pop is nearly all attack.
    Buffer b = Crack(700.0, 0.7, 0.012f, 0.08f, 131, Biquad::Kind::HighPass);
    MixInto(b, Crack(1500.0, 1.0, 0.02f, 0.1f, 132), kRate, 0.0, 0.8f);
    MixInto(b, Thud(500.0, 140.0, 0.04, 0.03f, 0.12f), kRate, 0.0, 0.5f);
    return Done(ReverbTail(b, kRate, 0.5f, 0.2f), 0.85f, 0.04f);
}
} // namespace

std::vector<Recipe> ImpactRecipes()
{
    // Only the functions are listed; building the list renders nothing.
    return {{"bottle_hit", BottleHit},  {"bottle_break", BottleBreak},   {"glass_break", GlassBreak},
            {"crate_hit", CrateHit},    {"crate_break", CrateBreak},     {"wood_hit", WoodHit},
            {"chain_hit", ChainHit},    {"tnt_explosion", TntExplosion}, {"ball_ground", BallGround},
            {"balloon_pop", BalloonPop}};
}

} // namespace synth
