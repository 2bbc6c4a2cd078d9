#ifdef __EMSCRIPTEN__
#include "app/BrowserLoop.h"
#include <cstdio>
#include <emscripten.h>

namespace app
{

namespace
{
struct Frames
{
    std::function<bool()> step;
    std::function<void()> end;
    bool drawn = false;
};

void OneFrame(void* arg)
{
    auto* frames = static_cast<Frames*>(arg);
    if (frames->step())
    {
        // The page's tests and its loading screen wait for this line in the console.
        if (!frames->drawn)
            std::puts("topple: first frame drawn");
        frames->drawn = true;
        return;
    }
    emscripten_cancel_main_loop();
    frames->end();
}
} // namespace

void RunInBrowser(std::function<bool()> step, std::function<void()> end)
{
    // Lives as long as the page: the loop's callback holds it.
    auto* frames = new Frames{std::move(step), std::move(end)};
    // 0 frames a second: requestAnimationFrame. Simulating an endless loop leaves this function
    // (and the caller's) without returning, as the desktop's loop does.
    emscripten_set_main_loop_arg(OneFrame, frames, 0, 1);
    __builtin_unreachable();
}

} // namespace app
#endif
