/*
 * Writes a canonical 44-byte RIFF header followed by the samples. The size fields are computed
 * from the sample count beforehand, so the file is written in one pass without seeking back.
 */
#include "Wav.h"
#include <algorithm>
#include <fstream>

namespace synth
{

// Shifts the bytes out lowest first, as RIFF requires, whatever the host's byte order.
static void PutU32(std::ofstream& out, uint32_t v)
{
    char b[4] = {char(v & 0xff), char((v >> 8) & 0xff), char((v >> 16) & 0xff), char((v >> 24) & 0xff)};
    out.write(b, 4);
}

static void PutU16(std::ofstream& out, uint16_t v)
{
    char b[2] = {char(v & 0xff), char((v >> 8) & 0xff)};
    out.write(b, 2);
}

bool WriteWav(const std::string& path, const Sound& sound)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out)
        return false;
    uint32_t bytes = static_cast<uint32_t>(sound.samples.size() * 2);
    out.write("RIFF", 4);
    // The 36 counts the header bytes after this field: 4 + 24 + 8.
    PutU32(out, 36 + bytes);
    out.write("WAVEfmt ", 8);
    PutU32(out, 16);
    PutU16(out, 1); // PCM
    PutU16(out, 1); // mono
    PutU32(out, static_cast<uint32_t>(sound.rate));
    PutU32(out, static_cast<uint32_t>(sound.rate * 2));
    PutU16(out, 2);
    PutU16(out, 16);
    out.write("data", 4);
    PutU32(out, bytes);
    for (float s : sound.samples)
    {
        // Clamping first keeps louder samples from wrapping round in 16 bits; -1 becomes -32767.
        long v = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
        PutU16(out, static_cast<uint16_t>(static_cast<int16_t>(v)));
    }
    return static_cast<bool>(out);
}

} // namespace synth
