#ifdef __EMSCRIPTEN__
#include "app/BrowserLoop.h"
#include <cstdio>
#include <emscripten.h>

namespace app
{

namespace
{
// Half a second of still frames before the timer takes over; then a frame every 33 ms, so a touch
// on a resting screen waits at most that long for its first frame.
constexpr int kStillFramesBeforeResting = 30;
constexpr int kRestingFrameMs = 33;

struct Frames
{
    std::function<bool()> step;
    std::function<bool()> still;
    std::function<bool()> presented;
    std::function<void()> end;
    bool drawn = false;
    int stillFrames = 0;
    bool resting = false;
};

void Pace(Frames& frames)
{
    if (!frames.still())
    {
        frames.stillFrames = 0;
        if (frames.resting)
            emscripten_set_main_loop_timing(EM_TIMING_RAF, 1);
        frames.resting = false;
        return;
    }
    if (++frames.stillFrames == kStillFramesBeforeResting)
    {
        emscripten_set_main_loop_timing(EM_TIMING_SETTIMEOUT, kRestingFrameMs);
        frames.resting = true;
    }
}

void OneFrame(void* arg)
{
    auto* frames = static_cast<Frames*>(arg);
    if (frames->step())
    {
        // The page's tests and its loading screen wait for this line in the console.
        if (!frames->drawn && frames->presented())
        {
            std::puts("topple: first frame drawn");
            frames->drawn = true;
        }
        Pace(*frames);
        return;
    }
    emscripten_cancel_main_loop();
    frames->end();
}
} // namespace

void RunInBrowser(std::function<bool()> step, std::function<bool()> still, std::function<bool()> presented,
                  std::function<void()> end)
{
    // Lives as long as the page: the loop's callback holds it.
    auto* frames = new Frames{std::move(step), std::move(still), std::move(presented), std::move(end)};
    // 0 frames a second: requestAnimationFrame. Simulating an endless loop leaves this function
    // (and the caller's) without returning, as the desktop's loop does.
    emscripten_set_main_loop_arg(OneFrame, frames, 0, 1);
    __builtin_unreachable();
}

} // namespace app
#endif
