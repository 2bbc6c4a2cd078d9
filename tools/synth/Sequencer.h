#pragma once
#include "Dsp.h"
#include <functional>
#include <string>
#include <vector>

namespace synth
{

/// A note of a tune: when (beats from the loop start), how long (beats), which (MIDI), how hard.
struct Note
{
    double beat = 0.0;
    double beats = 1.0;
    double midi = 60.0;
    float vel = 1.0f;
};

/// Renders one note: frequency Hz, held seconds, velocity, a seed for its noise.
using Voice = std::function<Buffer(double freq, float gate, float vel, uint32_t seed)>;

/// One instrument's notes in a tune.
struct Part
{
    Voice voice;
    std::vector<Note> notes;
    float gain = 1.0f;
    float legato = 0.9f; ///< share of a note's length that it is held
};

/// Reads a line of notes such as "E5:2 G5 r:2 C#6": a note name (or r for a rest) with an optional
/// length in steps; each step is `stepBeats` long and the line starts at `startBeat`.
std::vector<Note> Line(const std::string& text, double startBeat, double stepBeats, float vel);

/// Mixes every part into a loop of exactly `beats` beats at `bpm`. Notes that ring past the end
/// continue at the start, so the loop repeats without a seam.
Buffer RenderLoop(int rate, double bpm, double beats, const std::vector<Part>& parts);

} // namespace synth
