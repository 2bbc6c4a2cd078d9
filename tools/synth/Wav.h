#pragma once
#include "Dsp.h"
#include <string>

namespace synth
{

/// Writes the sound as a 16-bit PCM mono WAV file; false if the file cannot be written.
bool WriteWav(const std::string& path, const Sound& sound);

} // namespace synth
