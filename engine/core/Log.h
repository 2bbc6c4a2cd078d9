#pragma once
#include <functional>
#include <string>

namespace engine
{

/// The game's debug log: one line per message, to the platform's log (SDL_Log), the trace and any
/// extra sink.
class Log
{
public:
    static void Line(const std::string& message);
    /// Extra sink for tests; pass nullptr to remove.
    static void SetSink(std::function<void(const std::string&)> sink);
    /// Silences the platform's log (tests, headless tools); the trace and the sink still get every line.
    static void SetQuiet(bool quiet);
};

} // namespace engine
