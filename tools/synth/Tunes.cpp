#include "Instruments.h"
#include "Recipes.h"
#include "Reverb.h"
#include "Sequencer.h"

namespace synth
{

// 22050 Hz keeps the music small; at 120 and 90 beats a minute a beat is a whole number of samples.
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

/// The same bar pattern (offsets from each bar's root, in steps) over a list of roots.
std::vector<Note> Pattern(const std::vector<double>& roots,
                          const std::vector<std::pair<double, double>>& steps, double barBeats,
                          double stepBeats, float vel)
{
    std::vector<Note> out;
    for (size_t bar = 0; bar < roots.size(); ++bar)
    {
        double beat = bar * barBeats;
        for (auto [offset, length] : steps)
        {
            if (offset > -100.0)
                out.push_back({beat, length * stepBeats, roots[bar] + offset, vel});
            beat += length * stepBeats;
        }
    }
    return out;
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

Sound MusicJungle()
{
    // C major, 120 a minute, 8 bars: C G Am F | C G F G.
    const double bpm = 120.0, bar = 4.0;
    std::string melody =
        "E5:2 G5 E5 C5:2 D5 E5  D5:2 B4:2 G4:2 r:2  C5 D5 E5:2 A5:2 G5:2  F5:2 E5 D5 C5:3 r "
        "E5:2 G5 E5 C6:2 B5 A5  G5:2 D5:2 B4:2 D5:2  A5 G5 F5:2 E5 D5 C5:2  D5:2 B4 D5 G4:2 r:2";
    std::vector<double> roots = {48, 43, 45, 41, 48, 43, 41, 43};
    std::vector<std::vector<double>> chords = {{60, 64, 67}, {59, 62, 67}, {57, 60, 64}, {57, 60, 65},
                                               {60, 64, 67}, {59, 62, 67}, {57, 60, 65}, {59, 62, 67}};
    std::vector<Part> parts;
    parts.push_back({[](double f, float g, float v, uint32_t s) { return Flute(kRate, f, g, v, s); },
                     Line(melody, 0.0, 0.5, 0.8f), 0.45f, 0.9f});
    parts.push_back({Tuned(Bass),
                     Pattern(roots, {{0, 2}, {12, 1}, {0, 1}, {7, 2}, {12, 1}, {7, 1}}, bar, 0.5, 0.9f), 0.5f,
                     0.8f});
    parts.push_back({Tuned(Marimba), Stabs(chords, {0.5, 1.5, 2.5, 3.5}, bar, 0.25, 0.5f), 0.22f, 1.0f});
    std::vector<Note> kicks, shakes, bongoHi, bongoLo;
    for (int b = 0; b < 8; ++b)
    {
        for (double k : {0.0, 2.0})
            kicks.push_back({b * bar + k, 0.5, 0, 1.0f});
        for (int s = 0; s < 8; ++s)
            shakes.push_back({b * bar + s * 0.5, 0.5, 0, s % 2 ? 1.0f : 0.5f});
        for (double h : {0.75, 1.5, 3.5})
            bongoHi.push_back({b * bar + h, 0.25, 0, 0.8f});
        for (double l : {2.5, 3.0})
            bongoLo.push_back({b * bar + l, 0.25, 0, 0.9f});
    }
    parts.push_back({[](double, float, float v, uint32_t) { return Kick(kRate, v); }, kicks, 0.55f});
    parts.push_back({[](double, float, float v, uint32_t s) { return Shaker(kRate, v, s); }, shakes, 0.12f});
    parts.push_back(
        {[](double, float, float v, uint32_t s) { return Bongo(kRate, 330.0, v, s); }, bongoHi, 0.25f});
    parts.push_back(
        {[](double, float, float v, uint32_t s) { return Bongo(kRate, 220.0, v, s); }, bongoLo, 0.25f});
    Buffer loop = RenderLoop(kRate, bpm, 8 * bar, parts);
    return LoopDone(Reverb(loop, kRate, 0.9f, 0.15f, true), 0.85f);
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
    return {{"music_jungle", MusicJungle}, {"music_menu", MusicMenu}};
}

} // namespace synth
