#include "engine/audio/HeadlessAudioBackend.h"
#include "engine/audio/ClipLength.h"

namespace engine
{

bool HeadlessAudioBackend::Start(int voice, const std::string& name, const std::string& path, float,
                                 bool loop)
{
    auto it = m_lengths.find(name);
    if (it == m_lengths.end())
        it = m_lengths.emplace(name, path.empty() ? 0.0f : ClipSeconds(path)).first;
    // A clip of unknown length still counts as sounding until the next upkeep.
    m_remaining[static_cast<size_t>(voice)] = loop ? kLoop : (it->second > 0.0f ? it->second : 1e-6f);
    return true;
}

void HeadlessAudioBackend::Advance(float realSeconds)
{
    if (m_paused)
        return;
    for (float& r : m_remaining)
        if (r > 0.0f && r < kLoop)
            r = r > realSeconds ? r - realSeconds : 0.0f;
}

} // namespace engine
