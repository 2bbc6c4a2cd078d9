/*
 * Turns note text into timed notes and mixes the rendered notes into a loop. Line yields positions
 * in beats, and RenderLoop converts them to samples, calling each part's voice once per note.
 */
#include "Sequencer.h"
#include <sstream>
#include <stdexcept>

namespace synth
{

static double ParseNote(const std::string& name)
{
    static const int semis[] = {9, 11, 0, 2, 4, 5, 7}; // A B C D E F G
    if (name.empty() || name[0] < 'A' || name[0] > 'G')
        throw std::runtime_error("bad note '" + name + "'");
    int semi = semis[name[0] - 'A'];
    size_t i = 1;
    if (i < name.size() && (name[i] == '#' || name[i] == 'b'))
        semi += name[i++] == '#' ? 1 : -1;
    int octave = std::stoi(name.substr(i));
    // MIDI numbering, where C4 is 60: "C#6" gives 12 * 7 + 1 = 85. A missing octave makes stoi
    // throw.
    return 12.0 * (octave + 1) + semi;
}

std::vector<Note> Line(const std::string& text, double startBeat, double stepBeats, float vel)
{
    std::vector<Note> notes;
    std::istringstream in(text);
    std::string token;
    double beat = startBeat;
    while (in >> token)
    {
        size_t colon = token.find(':');
        double steps = colon == std::string::npos ? 1.0 : std::stod(token.substr(colon + 1));
        std::string name = token.substr(0, colon);
        if (name != "r")
            notes.push_back({beat, steps * stepBeats, ParseNote(name), vel});
        beat += steps * stepBeats;
    }
    return notes;
}

Buffer RenderLoop(int rate, double bpm, double beats, const std::vector<Part>& parts)
{
    double beatSeconds = 60.0 / bpm;
    Buffer loop = Silence(rate, beats * beatSeconds);
    // Counts up across all parts, so inserting a note changes the seeds of all the later ones.
    uint32_t seed = 1000;
    for (const Part& part : parts)
        for (const Note& n : part.notes)
        {
            Buffer b = part.voice(Midi(n.midi), static_cast<float>(n.beats * beatSeconds * part.legato),
                                  n.vel, ++seed);
            // Rounded from the absolute beat, so rounding errors do not add up along the loop.
            size_t at = static_cast<size_t>(std::lround(n.beat * beatSeconds * rate));
            for (size_t i = 0; i < b.size(); ++i)
                loop[(at + i) % loop.size()] += b[i] * part.gain;
        }
    return loop;
}

} // namespace synth
