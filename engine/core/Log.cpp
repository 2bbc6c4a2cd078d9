#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include <cstdio>

namespace engine
{

static std::function<void(const std::string&)>& Sink()
{
    static std::function<void(const std::string&)> sink;
    return sink;
}
static bool g_quiet = false;

void Log::Line(const std::string& message)
{
    if (!g_quiet)
        std::fprintf(stderr, "%s\n", message.c_str());
    Trace::Get().Event("log", {{"line", message}});
    if (Sink())
        Sink()(message);
}

void Log::SetSink(std::function<void(const std::string&)> sink) { Sink() = std::move(sink); }
void Log::SetQuiet(bool quiet) { g_quiet = quiet; }

} // namespace engine
