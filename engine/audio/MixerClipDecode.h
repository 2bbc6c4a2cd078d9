#pragma once
#include "engine/audio/SdlWavDecode.h"
#include <cstdint>
#include <string>

namespace engine
{

/// Decodes any clip the open mixer reads (WAV through plain SDL, Ogg Vorbis through the mixer's
/// own decoder) to the device's format `to`; nullptr when neither reads it. Loading a clip reads
/// only what the open device fixed and shares nothing with the channels that play, so the loader
/// thread may call it while the game plays sounds.
SampleBuffer DecodeMixerClip(const std::string& path, const MixFormat& to, uint32_t& bytes);

} // namespace engine
