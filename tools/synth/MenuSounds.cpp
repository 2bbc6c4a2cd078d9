#include "Filters.h"
#include "Instruments.h"
#include "Recipes.h"
#include "Reverb.h"

namespace synth
{

constexpr int kRate = 44100;

namespace
{
Sound Upgrade()
{
    // A ratchet winding the slingshot tighter, then a bright rising arpeggio with a bell on top:
    // "powered up".
    Buffer b;
    Rng rng(301);
    for (int i = 0; i < 5; ++i)
        MixInto(b, Clink(kRate, rng.Range(1800.0f, 2400.0f), 0.5f, 0.015f, 302 + i), kRate, 0.03 * i);
    const double notes[] = {72, 76, 79, 84};
    for (int i = 0; i < 4; ++i)
    {
        double at = 0.16 + 0.07 * i;
        MixInto(b, Marimba(kRate, Midi(notes[i]), 0.08f, 0.7f), kRate, at);
        MixInto(b, Bell(kRate, Midi(notes[i] + 12), 0.06f, 0.3f), kRate, at);
    }
    MixInto(b, Bell(kRate, Midi(96), 0.25f, 0.45f), kRate, 0.44);
    CutTo(b, kRate, 1.1, 0.3);
    b = ReverbTail(b, kRate, 0.8f, 0.25f);
    Finish(b, kRate, 0.7f, 0.1f);
    return {kRate, b};
}
} // namespace

std::vector<Recipe> MenuRecipes()
{
    return {{"upgrade", Upgrade}};
}

} // namespace synth
