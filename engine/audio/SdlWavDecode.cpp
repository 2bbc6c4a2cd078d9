/*
 * Loads a WAV file into an SDL-allocated buffer in the mixer's sample format, converting only when
 * the file's format, channels or rate differ; `bytes` is set only when a buffer is returned.
 */
#include "engine/audio/SdlWavDecode.h"
#include <SDL.h>
#include <cstring>

namespace engine
{

void SdlFree::operator()(uint8_t* bytes) const
{
    SDL_free(bytes);
}

SampleBuffer DecodeWav(const std::string& path, const MixFormat& to, uint32_t& bytes)
{
    SDL_AudioSpec from{};
    uint8_t* raw = nullptr;
    uint32_t length = 0;
    if (!SDL_LoadWAV(path.c_str(), &from, &raw, &length))
        return nullptr;
    SampleBuffer wav(raw);
    if (from.format == to.format && from.channels == to.channels && from.freq == to.frequency)
    {
        bytes = length;
        return wav;
    }
    SDL_AudioCVT cvt{};
    if (SDL_BuildAudioCVT(&cvt, from.format, from.channels, from.freq, to.format,
                          static_cast<uint8_t>(to.channels), to.frequency) < 0)
        return nullptr;
    // Whole sample frames only, in a buffer large enough for the converted samples.
    int frame = SDL_AUDIO_BITSIZE(from.format) / 8 * from.channels;
    // A 16-bit stereo frame is 4 bytes, so 4098 bytes of samples are cut to 4096.
    cvt.len = static_cast<int>(length) / frame * frame;
    SampleBuffer out(static_cast<uint8_t*>(SDL_calloc(1, static_cast<size_t>(cvt.len) * cvt.len_mult)));
    if (!out)
        return nullptr;
    std::memcpy(out.get(), wav.get(), static_cast<size_t>(cvt.len));
    cvt.buf = out.get();
    if (SDL_ConvertAudio(&cvt) < 0)
        return nullptr;
    bytes = static_cast<uint32_t>(cvt.len_cvt);
    // The conversion needed room to spare; the clip keeps only what it plays.
    if (auto* fitted = static_cast<uint8_t*>(SDL_realloc(out.get(), bytes)))
    {
        // SDL_realloc has already taken over the old block, so it must be let go without freeing
        // it. A failed realloc leaves it valid, and the larger buffer is returned.
        out.release();
        out.reset(fitted);
    }
    return out;
}

} // namespace engine
