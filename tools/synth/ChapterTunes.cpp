// The three chapters' tunes, each a little over a minute before it loops: four sections of eight
// bars (a theme, a second theme, the theme again in other colours, a lighter break that leads
// back to the start), so a level's music does not come round every few shots.
#include "Instruments.h"
#include "Recipes.h"
#include "Reverb.h"
#include "Sequencer.h"

namespace synth
{

namespace
{
// 22050 Hz keeps the music small, as for the menu's tune.
constexpr int kRate = 22050;
constexpr double kBar = 4.0;

using Chord = std::vector<double>;

Sound LoopDone(Buffer b, float peak)
{
    float p = Peak(b);
    for (float& s : b)
        s *= peak / p;
    return {kRate, std::move(b)};
}

Voice Tuned(Buffer (*fn)(int, double, float, float))
{
    return [fn](double f, float gate, float vel, uint32_t) { return fn(kRate, f, gate, vel); };
}

Voice Plucked()
{
    return [](double f, float g, float v, uint32_t s) { return Pluck(kRate, f, g, v, s); };
}

Voice Fluted()
{
    return [](double f, float g, float v, uint32_t s) { return Flute(kRate, f, g, v, s); };
}

/// A drum voice that ignores pitch.
Voice Drum(Buffer (*fn)(int, float, uint32_t))
{
    return [fn](double, float, float v, uint32_t s) { return fn(kRate, v, s); };
}

Buffer KickVoice(int rate, float vel, uint32_t)
{
    return Kick(rate, vel);
}

/// Every note of each bar's chord at the given beats of the bar.
std::vector<Note> Stabs(const std::vector<Chord>& chords, const std::vector<double>& beats, double length,
                        float vel, size_t fromBar = 0, size_t toBar = 1000)
{
    std::vector<Note> out;
    for (size_t bar = fromBar; bar < std::min(chords.size(), toBar); ++bar)
        for (double b : beats)
            for (double n : chords[bar])
                out.push_back({bar * kBar + b, length, n, vel});
    return out;
}

/// A bass figure (offsets in semitones from each bar's root, lengths in eighths) over the roots.
std::vector<Note> BassLine(const std::vector<double>& roots, const std::vector<std::pair<double, double>>& figure,
                           float vel)
{
    std::vector<Note> out;
    for (size_t bar = 0; bar < roots.size(); ++bar)
    {
        double beat = bar * kBar;
        for (auto [offset, eighths] : figure)
        {
            if (offset > -100.0)
                out.push_back({beat, eighths * 0.5, roots[bar] + offset, vel});
            beat += eighths * 0.5;
        }
    }
    return out;
}

/// Hits at the given beats of every bar from `fromBar` to `toBar` (excluded), accent on the first.
std::vector<Note> Hits(const std::vector<double>& beats, size_t fromBar, size_t toBar, float vel, float accent = 1.0f)
{
    std::vector<Note> out;
    for (size_t bar = fromBar; bar < toBar; ++bar)
        for (size_t i = 0; i < beats.size(); ++i)
            out.push_back({bar * kBar + beats[i], 0.25, 0, i == 0 ? vel * accent : vel});
    return out;
}

void Append(std::vector<Note>& to, const std::vector<Note>& more)
{
    to.insert(to.end(), more.begin(), more.end());
}

/// The four sections' bars in order: A, B, A again and the break (which follows A's harmony).
template <class T> std::vector<T> Form(const std::vector<T>& a, const std::vector<T>& b)
{
    std::vector<T> out = a;
    for (const auto* part : {&b, &a, &a})
        out.insert(out.end(), part->begin(), part->end());
    return out;
}

/// A shaker's eighths over every bar up to `toBar`: loud on the off-beats, soft on the beats.
std::vector<Note> Eighths(size_t toBar, float offBeat, float onBeat)
{
    std::vector<Note> out;
    for (size_t bar = 0; bar < toBar; ++bar)
        for (int s = 0; s < 8; ++s)
            out.push_back({bar * kBar + s * 0.5, 0.5, 0, s % 2 ? offBeat : onBeat});
    return out;
}

Sound ChapterJungle()
{
    // C major, 120 a minute, 32 bars (64 s). A: the jungle theme; B: a second theme on A minor;
    // A': the theme on marimba and flute; C: a break of hand drums and calls.
    const double bpm = 120.0;
    std::vector<Chord> a = {{60, 64, 67}, {59, 62, 67}, {57, 60, 64}, {57, 60, 65},
                            {60, 64, 67}, {59, 62, 67}, {57, 60, 65}, {59, 62, 67}};
    std::vector<Chord> b = {{57, 60, 64}, {57, 60, 65}, {60, 64, 67}, {59, 62, 67},
                            {57, 60, 64}, {57, 60, 65}, {59, 62, 67}, {59, 62, 65}};
    std::vector<double> aRoots = {48, 43, 45, 41, 48, 43, 41, 43}, bRoots = {45, 41, 48, 43, 45, 41, 43, 43};
    std::string themeA =
        "E5:2 G5 E5 C5:2 D5 E5  D5:2 B4:2 G4:2 r:2  C5 D5 E5:2 A5:2 G5:2  F5:2 E5 D5 C5:3 r "
        "E5:2 G5 E5 C6:2 B5 A5  G5:2 D5:2 B4:2 D5:2  A5 G5 F5:2 E5 D5 C5:2  D5:2 B4 D5 G4:2 r:2 ";
    std::string themeB = "A4:2 C5 E5 A5:3 G5  F5:2 E5 C5 A4:4  G4 C5 E5 G5 E5:2 C5:2  D5:3 B4 G4:4 "
                         "A4 B4 C5 E5 A5:2 C6:2  A5 G5 F5 E5 F5:2 A5:2  G5:2 F5 D5 B4:2 D5:2  G5:6 r:2 ";
    std::string calls = "r:4 G5 A5 G5 E5  D5:4 r:4  r:4 C6 B5 A5 G5  A5:4 r:4 "
                        "r:4 E5 G5 A5 C6  B5:2 G5:2 r:4  r:2 F5 G5 A5 B5 C6 D6  B5:4 G5:2 r:2 ";
    std::vector<Chord> chords = Form(a, b);
    std::vector<double> roots = Form(aRoots, bRoots);

    std::vector<Part> parts;
    // The flute sings A, B and the calls; in A' the marimba takes the theme.
    std::vector<Note> flute = Line(themeA + themeB, 0.0, 0.5, 0.8f);
    Append(flute, Line(themeA, 16 * kBar, 0.5, 0.45f));
    Append(flute, Line(calls, 24 * kBar, 0.5, 0.75f));
    parts.push_back({Fluted(), flute, 0.45f, 0.9f});
    parts.push_back({Tuned(Marimba), Line(themeA, 16 * kBar, 0.5, 0.7f), 0.3f, 0.8f});
    parts.push_back({Tuned(Bass), BassLine(roots, {{0, 2}, {12, 1}, {0, 1}, {7, 2}, {12, 1}, {7, 1}}, 0.9f), 0.5f, 0.8f});
    std::vector<Note> stabs = Stabs(chords, {0.5, 1.5, 2.5, 3.5}, 0.25, 0.5f, 0, 24);
    Append(stabs, Stabs(chords, {0.5, 2.5}, 0.25, 0.4f, 24, 32));
    parts.push_back({Tuned(Marimba), stabs, 0.22f, 1.0f});
    parts.push_back({Tuned(Pad), Stabs(chords, {0.0}, kBar, 0.5f, 8, 16), 0.16f, 0.95f});
    // Drums: the kick rests in the first half of the break, the bongos play throughout.
    std::vector<Note> kicks = Hits({0.0, 2.0}, 0, 8, 1.0f);
    Append(kicks, Hits({0.0, 1.5, 2.0}, 8, 16, 0.95f));
    Append(kicks, Hits({0.0, 2.0}, 16, 24, 1.0f));
    Append(kicks, Hits({0.0, 2.0}, 28, 32, 0.9f));
    parts.push_back({Drum(KickVoice), kicks, 0.55f});
    parts.push_back({Drum(Shaker), Eighths(32, 1.0f, 0.5f), 0.12f});
    std::vector<Note> hi = Hits({0.75, 1.5, 3.5}, 0, 24, 0.8f), lo = Hits({2.5, 3.0}, 0, 24, 0.9f);
    Append(hi, Hits({0.5, 0.75, 1.5, 2.25, 3.0, 3.5, 3.75}, 24, 32, 0.8f));
    Append(lo, Hits({0.0, 1.0, 2.5, 3.25}, 24, 32, 0.9f));
    parts.push_back({[](double, float, float v, uint32_t s) { return Bongo(kRate, 330.0, v, s); }, hi, 0.25f});
    parts.push_back({[](double, float, float v, uint32_t s) { return Bongo(kRate, 220.0, v, s); }, lo, 0.25f});
    Buffer loop = RenderLoop(kRate, bpm, 32 * kBar, parts);
    return LoopDone(Reverb(loop, kRate, 0.9f, 0.15f, true), 0.85f);
}

Sound ChapterBreakable()
{
    // D minor, 112 a minute, 32 bars (68.6 s): a plucked, bouncy tune with glass pings on the
    // off-beats, for the chapter where things shatter. A, B (on G minor), A' (an octave of
    // pings over it), C (a light break).
    const double bpm = 112.0;
    std::vector<Chord> a = {{62, 65, 69}, {58, 62, 65}, {60, 64, 67}, {57, 60, 64},
                            {62, 65, 69}, {58, 62, 65}, {60, 64, 67}, {57, 61, 64}};
    std::vector<Chord> b = {{55, 58, 62}, {57, 62, 65}, {58, 62, 65}, {57, 61, 64},
                            {55, 58, 62}, {57, 62, 65}, {58, 62, 65}, {57, 61, 64}};
    std::vector<double> aRoots = {38, 46, 48, 45, 38, 46, 48, 45}, bRoots = {43, 38, 46, 45, 43, 38, 46, 45};
    std::string themeA = "D5 r F5 r A5:2 G5 F5  D5:2 F5 D5 Bb4:4  C5 r E5 r G5:2 F5 E5  C5:2 E5 C5 A4:4 "
                         "D5 F5 A5 D6 C6:2 A5:2  Bb5 A5 F5 D5 F5:4  E5 G5 C6 E6 D6:2 C6:2  C#6:2 A5:2 E5:2 r:2 ";
    std::string themeB = "G5:3 F5 D5:2 Bb4:2  A4:2 D5 F5 A5:4  Bb5:2 A5 G5 F5:2 D5:2  E5:2 C#5:2 A4:4 "
                         "G4 Bb4 D5 G5 F5:2 D5:2  F5 E5 D5 A4 D5:4  D5 F5 Bb5 D6 C6:2 Bb5:2  A5:6 r:2 ";
    std::string breakLine = "D6:2 r:6  r:4 Bb5 A5 F5 D5  E6:2 r:6  r:4 C6 B5 A5 E5 "
                            "D6:2 r:2 A5:2 r:2  F5:2 r:2 D5:4  E5 G5 C6 E6 r:4  C#6:4 E6:4 ";
    std::vector<Chord> chords = Form(a, b);
    std::vector<double> roots = Form(aRoots, bRoots);

    std::vector<Part> parts;
    std::vector<Note> lead = Line(themeA + themeB + themeA, 0.0, 0.5, 0.85f);
    Append(lead, Line(breakLine, 24 * kBar, 0.5, 0.8f));
    parts.push_back({Plucked(), lead, 0.5f, 0.95f});
    parts.push_back({Tuned(Bell), Line(themeA, 16 * kBar, 0.5, 0.4f), 0.2f, 0.6f});
    parts.push_back({Tuned(Bass),
                     BassLine(roots, {{0, 1.5}, {0, 0.5}, {12, 1}, {-100, 1}, {0, 1}, {7, 1}, {10, 1}, {12, 1}}, 0.9f),
                     0.55f, 0.7f});
    parts.push_back({Tuned(Marimba), Stabs(chords, {1.0, 3.0}, 0.25, 0.55f), 0.2f, 1.0f});
    parts.push_back({Tuned(Pad), Stabs(chords, {0.0}, kBar, 0.45f, 8, 16), 0.14f, 0.95f});
    // Glass pings: a high note of each bar's chord on the off-beats, thinned in the break.
    std::vector<Note> pings;
    for (size_t bar = 0; bar < 32; ++bar)
        for (double beat : bar >= 24 ? std::vector<double>{1.5} : std::vector<double>{0.5, 1.5, 3.5})
            pings.push_back({bar * kBar + beat, 0.25, chords[bar][2] + 24, 0.5f});
    parts.push_back({[](double f, float, float v, uint32_t s) { return Clink(kRate, f, v, 0.08f, s); }, pings, 0.08f});
    std::vector<Note> kicks = Hits({0.0, 1.75, 2.5}, 0, 24, 1.0f);
    Append(kicks, Hits({0.0}, 24, 28, 0.8f));
    Append(kicks, Hits({0.0, 1.75, 2.5}, 28, 32, 1.0f));
    parts.push_back({Drum(KickVoice), kicks, 0.55f});
    std::vector<Note> knocks = Hits({1.0, 3.0}, 0, 32, 1.0f);
    parts.push_back({[](double, float, float v, uint32_t s) { return Bongo(kRate, 180.0, v, s); }, knocks, 0.3f});
    parts.push_back({Drum(Shaker), Eighths(32, 0.9f, 0.4f), 0.1f});
    Buffer loop = RenderLoop(kRate, bpm, 32 * kBar, parts);
    return LoopDone(Reverb(loop, kRate, 1.0f, 0.17f, true), 0.85f);
}

Sound ChapterChrismas()
{
    // G major, 124 a minute, 32 bars (61.9 s): bells over a pad, sleigh-bell shakers on every
    // eighth. A, B (from C), A' (the bells doubled by a plucked string), C (pad and far bells).
    const double bpm = 124.0;
    std::vector<Chord> a = {{62, 67, 71}, {59, 64, 67}, {60, 64, 67}, {62, 66, 69},
                            {62, 67, 71}, {59, 64, 67}, {57, 60, 64}, {62, 66, 69}};
    std::vector<Chord> b = {{60, 64, 67}, {62, 66, 69}, {59, 62, 66}, {59, 64, 67},
                            {57, 60, 64}, {62, 66, 69}, {62, 67, 71}, {62, 67, 71}};
    std::vector<double> aRoots = {43, 40, 48, 50, 43, 40, 45, 50}, bRoots = {48, 50, 47, 40, 45, 50, 43, 43};
    std::string themeA = "D5 G5 B5 D6 B5:2 G5:2  E5:2 G5 B5 E6:4  E6 D6 C6 B5 A5:2 G5:2  F#5:2 A5:2 D5:4 "
                         "G5 B5 D6 G6 F#6:2 D6:2  E6 D6 B5 G5 B5:4  C6 B5 A5 G5 E5:2 A5:2  F#5:2 E5 F#5 D5:4 ";
    std::string themeB = "G5:3 E5 C5:2 E5:2  F#5:3 A5 D6:4  F#5 B5 D6 F#6 D6:2 B5:2  E6:3 D6 B5:4 "
                         "A5 C6 E6 C6 A5:2 E5:2  F#5 A5 D6 F#6 E6:2 D6:2  D6:2 B5:2 G5:2 B5:2  G5:6 r:2 ";
    std::string farBells = "r:8  r:4 E6 D6 B5 G5  r:8  r:4 F#6 E6 D6 A5 "
                           "G6:4 D6:4  E6:4 B5:4  C6:2 E6:2 A6:4  F#6:8 ";
    std::vector<Chord> chords = Form(a, b);
    std::vector<double> roots = Form(aRoots, bRoots);

    std::vector<Part> parts;
    std::vector<Note> bells = Line(themeA + themeB + themeA, 0.0, 0.5, 0.8f);
    Append(bells, Line(farBells, 24 * kBar, 0.5, 0.6f));
    parts.push_back({Tuned(Bell), bells, 0.32f, 0.7f});
    parts.push_back({Plucked(), Line(themeA, 16 * kBar - 0.0, 0.5, 0.6f), 0.28f, 0.9f});
    // Pad all through, softer where the bells are busiest.
    parts.push_back({Tuned(Pad), Stabs(chords, {0.0}, kBar, 0.5f), 0.16f, 0.95f});
    parts.push_back({Tuned(Bass), BassLine(roots, {{0, 2}, {7, 2}, {12, 2}, {7, 2}}, 0.8f), 0.45f, 0.85f});
    // Plucked arpeggios of each chord in the second theme and the last theme.
    std::vector<Note> arps;
    for (size_t bar = 8; bar < 24; ++bar)
        for (int s = 0; s < 8; ++s)
            arps.push_back({bar * kBar + s * 0.5, 0.5, chords[bar][static_cast<size_t>(s % 3)] - 12, 0.5f});
    parts.push_back({Plucked(), arps, 0.18f, 0.8f});
    std::vector<Note> sleigh;
    for (size_t bar = 0; bar < 32; ++bar)
        for (int s = 0; s < 8; ++s)
            if (bar < 24 || s % 2 == 0)
                sleigh.push_back({bar * kBar + s * 0.5, 0.5, 0, s % 2 ? 0.6f : 1.0f});
    parts.push_back({Drum(Shaker), sleigh, 0.16f});
    std::vector<Note> kicks = Hits({0.0, 2.0}, 0, 24, 0.9f);
    Append(kicks, Hits({0.0}, 28, 32, 0.7f));
    parts.push_back({Drum(KickVoice), kicks, 0.45f});
    Buffer loop = RenderLoop(kRate, bpm, 32 * kBar, parts);
    return LoopDone(Reverb(loop, kRate, 1.3f, 0.22f, true), 0.8f);
}
} // namespace

std::vector<Recipe> ChapterMusicRecipes()
{
    return {{"music_jungle", ChapterJungle}, {"music_breakable", ChapterBreakable}, {"music_chrismas", ChapterChrismas}};
}

} // namespace synth
