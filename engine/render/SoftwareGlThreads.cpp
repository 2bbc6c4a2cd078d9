/*
 * Works out how many threads software GL needs for a screen size and, on Linux other than Android,
 * puts the number in the environment.
 */
#include "engine/render/SoftwareGlThreads.h"
#include <algorithm>
#include <cstdlib>
#include <string>
#include <thread>

namespace engine
{

static constexpr uint64_t kPixelsPerThread = 1280 * 720 / 3;

unsigned SoftwareGlThreadsFor(uint64_t pixels, unsigned cores)
{
    // Rounds up: 1920 x 1080 is 2073600 pixels, 6.75 shares of 307200, so 7 threads.
    uint64_t wanted = std::max<uint64_t>(2, (pixels + kPixelsPerThread - 1) / kPixelsPerThread);
    return static_cast<unsigned>(std::min<uint64_t>(wanted, std::max(cores, 1u)));
}

void LimitSoftwareGlThreads(uint64_t pixels)
{
#if defined(__linux__) && !defined(__ANDROID__)
    if (std::getenv("LP_NUM_THREADS"))
        return;
    std::string threads = std::to_string(SoftwareGlThreadsFor(pixels, std::thread::hardware_concurrency()));
    setenv("LP_NUM_THREADS", threads.c_str(), 0);
#else
    (void)pixels;
#endif
}

} // namespace engine
