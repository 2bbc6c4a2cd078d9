#pragma once

namespace engine
{

/// Whether this build may start helper threads. A web build without pthreads cannot (starting a
/// std::thread fails there), so each helper's work runs inline on the thread that asks for it.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool kHelperThreads = false;
#else
inline constexpr bool kHelperThreads = true;
#endif

} // namespace engine
