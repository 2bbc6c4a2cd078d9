#include "engine/audio/SdlMixerBackend.h"
#include "engine/core/Log.h"
#include <SDL.h>
#include <SDL_mixer.h>
#include <cmath>

namespace engine
{

static int MixVolume(float volume)
{
    float v = volume < 0.0f ? 0.0f : (volume > 1.0f ? 1.0f : volume);
    return static_cast<int>(std::lround(v * MIX_MAX_VOLUME));
}

std::unique_ptr<SdlMixerBackend> SdlMixerBackend::Open(int voices, std::string& error)
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
    {
        error = SDL_GetError();
        return nullptr;
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0)
    {
        error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(voices);
    return std::unique_ptr<SdlMixerBackend>(new SdlMixerBackend());
}

SdlMixerBackend::~SdlMixerBackend()
{
    Mix_HaltChannel(-1);
    for (auto& [name, chunk] : m_chunks)
        if (chunk)
            Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlMixerBackend::Load(const std::string& name, const std::string& path)
{
    auto it = m_chunks.find(name);
    if (it != m_chunks.end())
        return it->second;
    // A missing file was reported by the audio system already.
    Mix_Chunk* chunk = path.empty() ? nullptr : Mix_LoadWAV(path.c_str());
    if (!chunk && !path.empty())
        Log::Line("audio: cannot load clip '" + name + "': " + Mix_GetError());
    m_chunks.emplace(name, chunk);
    return chunk;
}

bool SdlMixerBackend::Start(int voice, const std::string& name, const std::string& path, float volume,
                            bool loop)
{
    Mix_Chunk* chunk = Load(name, path);
    if (!chunk)
        return false;
    Mix_Volume(voice, MixVolume(volume));
    return Mix_PlayChannel(voice, chunk, loop ? -1 : 0) == voice;
}

void SdlMixerBackend::Stop(int voice)
{
    Mix_HaltChannel(voice);
}

void SdlMixerBackend::SetVolume(int voice, float volume)
{
    Mix_Volume(voice, MixVolume(volume));
}

bool SdlMixerBackend::IsSounding(int voice) const
{
    return Mix_Playing(voice) != 0;
}

} // namespace engine
