#pragma once
#include <cstdio>
#include <string>

namespace engine
{

/// Takes the game's custom events, by name and without parameters.
class IAnalytics
{
public:
    virtual ~IAnalytics() = default;
    /// Records one event; never blocks on a network and never fails the caller.
    virtual void CustomEvent(const std::string& name) = 0;
};

/// The desktop's analytics: each event appended as one JSON object per line
/// ({"event": NAME, "time": UNIX SECONDS}) to a file, flushed at once so a crash loses nothing.
class JsonLinesAnalytics : public IAnalytics
{
public:
    explicit JsonLinesAnalytics(std::string path) : m_path(std::move(path)) {}
    ~JsonLinesAnalytics() override;
    JsonLinesAnalytics(const JsonLinesAnalytics&) = delete;
    JsonLinesAnalytics& operator=(const JsonLinesAnalytics&) = delete;
    /// Appends the event; a file that cannot be opened drops events and logs one line, once.
    void CustomEvent(const std::string& name) override;

private:
    std::string m_path;
    std::FILE* m_file = nullptr;
    bool m_failed = false;
};

} // namespace engine
