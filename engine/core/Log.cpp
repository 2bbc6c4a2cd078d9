#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include <SDL_log.h>
#include <algorithm>

namespace engine
{

static std::function<void(const std::string&)>& Sink()
{
    static std::function<void(const std::string&)> sink;
    return sink;
}
static bool g_quiet = false;

/// SDL_Log reaches each platform's own log (stderr on the desktop, Android's log, the Apple
/// console, a browser's console) and needs no SDL_Init. It cuts a message at SDL_MAX_LOG_MESSAGE
/// bytes, so a longer line goes out in pieces.
static void ToPlatformLog(const std::string& message)
{
    constexpr size_t kPiece = SDL_MAX_LOG_MESSAGE - 1;
    size_t at = 0;
    do
    {
        size_t n = std::min(kPiece, message.size() - at);
        SDL_Log("%.*s", static_cast<int>(n), message.data() + at);
        at += n;
    } while (at < message.size());
}

void Log::Line(const std::string& message)
{
    if (!g_quiet)
        ToPlatformLog(message);
    Trace::Get().Event("log", {{"line", message}});
    if (Sink())
        Sink()(message);
}

void Log::SetSink(std::function<void(const std::string&)> sink)
{
    Sink() = std::move(sink);
}
void Log::SetQuiet(bool quiet)
{
    g_quiet = quiet;
}

} // namespace engine
