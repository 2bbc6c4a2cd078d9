#pragma once
#include <cstdint>
#include <memory>
#include <string>

namespace engine
{

/// The sample format the mixer plays (what SDL_mixer reports once the device is open).
struct MixFormat
{
    int frequency = 0;
    uint16_t format = 0; ///< an SDL AUDIO_* value
    int channels = 0;
};

/// Frees memory that SDL allocated.
struct SdlFree
{
    void operator()(uint8_t* bytes) const;
};
using SampleBuffer = std::unique_ptr<uint8_t, SdlFree>;

/// Reads a WAV file and converts it to `to`, as SDL_mixer does when it loads a clip (same bytes);
/// nullptr when the file is not a WAV SDL can read. Uses SDL only, so any thread may call it.
SampleBuffer DecodeWav(const std::string& path, const MixFormat& to, uint32_t& bytes);

} // namespace engine
