#include "engine/device/Analytics.h"
#include "engine/core/Log.h"
#include <ctime>
#include <nlohmann/json.hpp>

namespace engine
{

JsonLinesAnalytics::~JsonLinesAnalytics()
{
    if (m_file)
        std::fclose(m_file);
}

void JsonLinesAnalytics::CustomEvent(const std::string& name)
{
    if (!m_file && !m_failed)
    {
        // Opened on the first event, so a run that reports nothing leaves no file behind.
        m_file = std::fopen(m_path.c_str(), "a");
        if (!m_file)
        {
            m_failed = true;
            Log::Line("analytics: cannot write " + m_path + "; events are dropped");
        }
    }
    if (!m_file)
        return;
    nlohmann::json line = {{"event", name}, {"time", static_cast<long long>(std::time(nullptr))}};
    std::fputs((line.dump() + "\n").c_str(), m_file);
    std::fflush(m_file);
}

} // namespace engine
