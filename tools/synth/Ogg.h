#pragma once
#include "Dsp.h"
#include <string>

namespace synth
{

/// Writes the sound as a mono Ogg Vorbis file at the given quality (-0.1..1, libvorbis's VBR
/// scale); false if it cannot be encoded or written. The same samples give the same bytes.
bool WriteOgg(const std::string& path, const Sound& sound, float quality);

/// Decodes a mono Ogg Vorbis file (to measure what the encoding lost); empty when it cannot.
Sound ReadOgg(const std::string& path);

} // namespace synth
