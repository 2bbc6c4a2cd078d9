#pragma once
#include "engine/audio/AudioBackend.h"
#include <string>
#include <unordered_map>
#include <vector>

namespace engine
{

/// A backend without a device: a voice sounds for the length of its clip's file in frame time
/// (no file or an unreadable one: until the next Advance), a loop until stopped. Paused, no time
/// passes for any voice.
class HeadlessAudioBackend : public AudioBackend
{
public:
    explicit HeadlessAudioBackend(int voices) : m_remaining(static_cast<size_t>(voices), 0.0f) {}
    bool Start(int voice, const std::string& name, const std::string& path, float volume, bool loop) override;
    void Stop(int voice) override { m_remaining[static_cast<size_t>(voice)] = 0.0f; }
    void SetVolume(int, float) override {}
    bool IsSounding(int voice) const override { return m_remaining[static_cast<size_t>(voice)] > 0.0f; }
    void SetPaused(bool paused) override { m_paused = paused; }
    bool IsPaused() const { return m_paused; }
    void Advance(float realSeconds) override;

private:
    static constexpr float kLoop = 1e30f;
    std::vector<float> m_remaining; ///< seconds left per voice; 0 when silent
    std::unordered_map<std::string, float> m_lengths;
    bool m_paused = false;
};

} // namespace engine
