#include "Filters.h"
#include "Instruments.h"
#include "Recipes.h"
#include "Reverb.h"

namespace synth
{

constexpr int kRate = 44100;

namespace
{
Sound Win()
{
    Buffer b;
    // A quick C major climb to a held top note over the chord, with bells doubling it.
    const double climb[] = {72, 76, 79};
    for (int i = 0; i < 3; ++i)
    {
        MixInto(b, Brass(kRate, Midi(climb[i]), 0.09f, 0.6f), kRate, 0.11 * i);
        MixInto(b, Bell(kRate, Midi(climb[i] + 12), 0.05f, 0.2f), kRate, 0.11 * i);
    }
    MixInto(b, Brass(kRate, Midi(84), 0.6f, 0.7f), kRate, 0.33);
    for (double n : {60.0, 64.0, 67.0})
        MixInto(b, Brass(kRate, Midi(n), 0.6f, 0.3f), kRate, 0.33);
    MixInto(b, Bell(kRate, Midi(96), 0.2f, 0.25f), kRate, 0.36);
    MixInto(b, Bell(kRate, Midi(91), 0.2f, 0.2f), kRate, 0.5);
    MixInto(b, Kick(kRate, 0.6f), kRate, 0.33);
    b = ReverbTail(b, kRate, 1.2f, 0.25f);
    CutTo(b, kRate, 1.5, 0.3);
    Finish(b, kRate, 0.8f);
    return {kRate, b};
}

Sound Lose()
{
    // Four falling notes, the last one held and wobbling: "wah wah wah waaah".
    Buffer b;
    const double notes[] = {67, 66, 65, 64};
    for (int i = 0; i < 4; ++i)
    {
        float gate = i == 3 ? 0.45f : 0.24f;
        Osc a(Wave::Saw, kRate), c(Wave::Saw, kRate, 1, 0.5);
        Biquad lp(Biquad::Kind::LowPass, kRate);
        double f0 = Midi(notes[i]);
        bool last = i == 3;
        Buffer note =
            Render(kRate, gate + 0.15f,
                   [&](double t)
                   {
                       float ft = static_cast<float>(t);
                       float env = std::min(1.0f, ft / 0.03f) * (ft < gate ? 1.0f : Decay(ft - gate, 0.05f));
                       double vib = last && t > 0.1 ? 1.0 + 0.012 * std::sin(kTwoPi * 6.0 * t) : 1.0;
                       double f = f0 * vib * (last ? Sweep(1.0, 0.97, t, 0.5) : 1.0);
                       // The filter opening and closing within each note gives the muted "wah".
                       lp.Tune(f * (1.5 + 3.0 * std::sin(kPi * std::min(1.0, t / (gate + 0.1)))), 2.0);
                       return env * lp.Process(0.5f * (a.Next(f) + c.Next(f * 1.003)));
                   });
        MixInto(b, note, kRate, 0.3 * i);
    }
    b = ReverbTail(b, kRate, 0.8f, 0.18f);
    CutTo(b, kRate, 1.5, 0.2);
    Finish(b, kRate, 0.75f);
    return {kRate, b};
}
} // namespace

std::vector<Recipe> JingleRecipes()
{
    return {{"win", Win}, {"lose", Lose}};
}

} // namespace synth
