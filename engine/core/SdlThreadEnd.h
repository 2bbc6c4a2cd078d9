#pragma once
#include <SDL_thread.h>

namespace engine
{

/// Held for the life of a helper thread of ours (a std::thread) that calls SDL: frees what SDL keeps
/// for the thread, its error text, when the thread ends. SDL does so only for threads it starts
/// itself; without this every loader and rasteriser thread leaks its error buffer.
struct SdlThreadEnd
{
    SdlThreadEnd() = default;
    SdlThreadEnd(const SdlThreadEnd&) = delete;
    SdlThreadEnd& operator=(const SdlThreadEnd&) = delete;
    ~SdlThreadEnd() { SDL_TLSCleanup(); }
};

} // namespace engine
