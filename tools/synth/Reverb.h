#pragma once
#include "Dsp.h"

namespace synth
{

/// A small room: four damped feedback combs into two all-passes. `seconds` is the time the tail
/// takes to fall by 60 dB, `wet` the share of the tail in the result. With `circular` the
/// buffer is treated as a loop, so its tail rings on into its own start (seamless music).
Buffer Reverb(const Buffer& in, int rate, float seconds, float wet, bool circular = false);

/// Lengthens a one-shot so that the reverb tail fits, then applies Reverb.
Buffer ReverbTail(const Buffer& in, int rate, float seconds, float wet);

} // namespace synth
