#pragma once
#include <cstdint>

namespace engine
{

/// Mesa's software GL (llvmpipe) rasterises each frame on one thread per core. A game drawing a
/// screen or two a frame keeps few of them busy, and waking and handing tiles to all of them
/// costs more CPU than the drawing itself on a machine of many cores. The threads a screen of
/// `pixels` output pixels needs at 60 frames a second: one per third of a 1280 x 720 screen, at least
/// two, at most `cores` (and one when there is one).
unsigned SoftwareGlThreadsFor(uint64_t pixels, unsigned cores);

/// Sets LP_NUM_THREADS to SoftwareGlThreadsFor(pixels, the machine's cores) unless it is set
/// already (the player's own choice stands). Call before the first GL renderer is made: the
/// driver reads it once. Other drivers ignore it.
void LimitSoftwareGlThreads(uint64_t pixels);

} // namespace engine
