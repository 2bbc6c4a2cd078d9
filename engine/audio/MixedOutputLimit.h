#pragma once
#include <cstdint>

namespace engine
{

/// Puts a PeakLimiter on SDL_mixer's mixed output (its post-mix hook, on the audio thread), so
/// that however many channels and the music add up, nothing clips. The mixer must mix in 32-bit
/// floats (AUDIO_F32SYS), which it sums without clamping; in any other format SDL has clamped
/// the sum already and the hook does nothing. Call after the device is open; one device at a time.
void LimitMixedOutput(int frequency, uint16_t format, int channels);

} // namespace engine
