#pragma once
#include <string>

namespace engine
{

/// Length in seconds of a clip file, read from its headers without decoding: a PCM WAV (its data
/// size over its byte rate) or an Ogg Vorbis file (its last page's sample position over its rate).
/// Both give samples / rate, so a clip keeps its length when it changes format. 0 when the file
/// cannot be read or is neither.
float ClipSeconds(const std::string& path);

/// Length in seconds of a PCM WAV file; 0 when the file cannot be read or is not a WAV.
float WavSeconds(const std::string& path);

/// Length in seconds of an Ogg Vorbis file; 0 when the file cannot be read or is not Vorbis.
float OggSeconds(const std::string& path);

} // namespace engine
