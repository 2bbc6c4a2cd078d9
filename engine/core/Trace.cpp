/*
 * Writes events as JSON lines to one process-wide file, flushing each; Event does nothing until
 * Open succeeds.
 */
#include "engine/core/Trace.h"

namespace engine
{

Trace& Trace::Get()
{
    static Trace trace;
    return trace;
}

bool Trace::Open(const std::string& path)
{
    auto out = std::make_unique<std::ofstream>(path, std::ios::out | std::ios::trunc);
    if (!*out)
        return false;
    // Replaced only once the new file is open, so a failed Open leaves a running trace going.
    m_out = std::move(out);
    return true;
}

void Trace::Close() { m_out.reset(); }

void Trace::Event(const std::string& kind, nlohmann::json fields)
{
    if (!m_out)
        return;
    nlohmann::json line = {{"frame", m_frame}, {"t", m_time}, {"ev", kind}};
    for (auto& [k, v] : fields.items())
        line[k] = v;
    *m_out << line.dump() << '\n';
    m_out->flush();
}

} // namespace engine
