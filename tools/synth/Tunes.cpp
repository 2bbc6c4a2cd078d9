#include "Instruments.h"
#include "Recipes.h"
#include "Reverb.h"
#include "Sequencer.h"

namespace synth
{

// 22050 Hz keeps the music small; at 90 beats a minute a beat is a whole number of samples.
constexpr int kRate = 22050;

namespace
{
/// Scales a loop to the peak without fades (the loop's end runs straight into its start).
Sound LoopDone(Buffer b, float peak)
{
    float p = Peak(b);
    for (float& s : b)
        s *= peak / p;
    return {kRate, std::move(b)};
}

/// Every note of every chord, one chord per bar, at the given beats of the bar.
std::vector<Note> Stabs(const std::vector<std::vector<double>>& chords, const std::vector<double>& beatsInBar,
                        double barBeats, double length, float vel)
{
    std::vector<Note> out;
    for (size_t bar = 0; bar < chords.size(); ++bar)
        for (double b : beatsInBar)
            for (double n : chords[bar])
                out.push_back({bar * barBeats + b, length, n, vel});
    return out;
}

Voice Tuned(Buffer (*fn)(int, double, float, float))
{
    return [fn](double f, float gate, float vel, uint32_t) { return fn(kRate, f, gate, vel); };
}

Sound MusicMenu()
{
    // F major, three beats a bar at 90 a minute, 8 bars: F Dm Bb C | F Am Bb C7.
    const double bpm = 90.0, bar = 3.0;
    std::vector<std::vector<double>> chords = {{57, 60, 65}, {57, 62, 65}, {58, 62, 65}, {55, 60, 64},
                                               {57, 60, 65}, {57, 60, 64}, {58, 62, 65}, {55, 58, 64}};
    std::vector<double> arpRoots = {65, 62, 58, 60, 65, 57, 58, 60};
    std::vector<bool> minor = {false, true, false, false, false, true, false, false};
    std::vector<Note> arp;
    for (size_t b = 0; b < arpRoots.size(); ++b)
    {
        double third = minor[b] ? 15 : 16, top = b == 7 ? 10 : 12;
        const double offsets[] = {0, 7, top, third, top, 7};
        for (int s = 0; s < 6; ++s)
            arp.push_back({b * bar + s * 0.5, 0.5, arpRoots[b] + offsets[s], s == 0 ? 0.9f : 0.6f});
    }
    std::string melody =
        "C5:4 A4:2  D5:4 F5:2  F5:3 E5 D5:2  E5:4 r:2  A5:4 G5:2  E5:4 C5:2  D5:2 F5:2 D5:2  C5:4 r:2";
    std::vector<Part> parts;
    parts.push_back({Tuned(Pad), Stabs(chords, {0.0}, bar, bar, 0.6f), 0.22f, 0.95f});
    parts.push_back({Tuned(Bell), arp, 0.18f, 0.6f});
    parts.push_back({Tuned(Bass),
                     Stabs({{41}, {38}, {46}, {48}, {41}, {45}, {46}, {48}}, {0.0}, bar, 2.5, 0.8f), 0.45f,
                     0.9f});
    parts.push_back({[](double f, float g, float v, uint32_t s) { return Flute(kRate, f, g, v, s); },
                     Line(melody, 0.0, 0.5, 0.6f), 0.3f, 0.95f});
    Buffer loop = RenderLoop(kRate, bpm, 8 * bar, parts);
    return LoopDone(Reverb(loop, kRate, 1.4f, 0.25f, true), 0.8f);
}
} // namespace

std::vector<Recipe> MusicRecipes()
{
    return {{"music_menu", MusicMenu}};
}

} // namespace synth
