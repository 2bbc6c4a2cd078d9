#pragma once
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

namespace engine
{

/// The behaviour trace: one JSON object per line, each with the frame number ("frame"), the game
/// clock ("t") and the event kind ("ev"). Off unless a file was opened.
class Trace
{
public:
    static Trace& Get();
    bool Open(const std::string& path);
    void Close();
    bool IsOpen() const { return m_out != nullptr; }
    /// Writes one event; `fields` is merged into the line.
    void Event(const std::string& kind, nlohmann::json fields = nlohmann::json::object());
    /// The frame and clock stamped on each line (set by the frame loop).
    void SetNow(long frame, double time)
    {
        m_frame = frame;
        m_time = time;
    }

private:
    std::unique_ptr<std::ofstream> m_out;
    long m_frame = 0;
    double m_time = 0.0;
};

} // namespace engine
