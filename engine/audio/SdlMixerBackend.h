#pragma once
#include "engine/audio/AudioBackend.h"
#include <memory>
#include <string>
#include <unordered_map>

struct Mix_Chunk;

namespace engine
{

/// Plays through SDL_mixer: 44100 Hz stereo, one mixer channel per voice, clips loaded once.
class SdlMixerBackend : public AudioBackend
{
public:
    /// Opens the audio device; nullptr (and the reason in `error`) when there is none.
    static std::unique_ptr<SdlMixerBackend> Open(int voices, std::string& error);
    ~SdlMixerBackend() override;
    bool Start(int voice, const std::string& name, const std::string& path, float volume, bool loop) override;
    void Stop(int voice) override;
    void SetVolume(int voice, float volume) override;
    bool IsSounding(int voice) const override;
    void Advance(float) override {}

private:
    SdlMixerBackend() = default;
    Mix_Chunk* Load(const std::string& name, const std::string& path);
    std::unordered_map<std::string, Mix_Chunk*> m_chunks; ///< nullptr: failed once, not tried again
};

} // namespace engine
