#include "engine/audio/SdlMixerBackend.h"
#include "engine/audio/ClipLength.h"
#include "engine/audio/MixerClipDecode.h"
#include "engine/audio/MixedOutputLimit.h"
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

SdlAudioLoader::Opener SdlMixerBackend::DefaultDevice(int voices)
{
    // Runs on the loader thread; the game's thread keeps to video and events meanwhile. The
    // clips are Ogg Vorbis: Mix_Init loads the mixer's decoder here rather than at the first
    // sound (a build without it still plays WAV; each clip it cannot read logs a line).
    return [voices](MixFormat& format, std::string& error)
    {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        {
            error = SDL_GetError();
            return false;
        }
        Mix_Init(MIX_INIT_OGG);
        // Floats: the mixer sums them without clamping, and the limiter on its output keeps the
        // sum under full scale (SDL converts to what the device takes after that). One channel:
        // every clip is mono and nothing pans, so the decoded clips take half the memory of
        // stereo and the system spreads the same samples over the speakers.
        if (Mix_OpenAudio(44100, AUDIO_F32SYS, 1, 1024) != 0)
        {
            error = Mix_GetError();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return false;
        }
        Mix_AllocateChannels(voices);
        Mix_QuerySpec(&format.frequency, &format.format, &format.channels);
        LimitMixedOutput(format.frequency, format.format, format.channels);
        return true;
    };
}

SdlMixerBackend::SdlMixerBackend(int voices, SdlAudioLoader::Opener open)
    // Without helper threads the device opens on this thread, after the first frame (FinishOpening).
    : m_loader(std::move(open), kHelperThreads, DecodeMixerClip,
               kHelperThreads ? SdlAudioLoader::OpenAt::Construction : SdlAudioLoader::OpenAt::Asked),
      m_waiting(static_cast<size_t>(voices))
{
}

SdlMixerBackend::~SdlMixerBackend()
{
    // At exit the loader may be resampling a long clip; it finishes that on its own state.
    if (m_atExit)
        m_loader.Abandon();
    else
        m_loader.Stop();
    if (!m_loader.WaitOpen().ok)
        return;
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    if (m_stream)
        Mix_FreeMusic(m_stream);
    for (auto& [name, chunk] : m_chunks)
        if (chunk)
            Mix_FreeChunk(chunk);
    m_samples.clear();
    // Closing the device waits for SDL's audio thread to play out two to three buffers (some
    // 70 ms). When the process ends next, the operating system closes it instead; nothing of
    // ours is played any more, since every channel is halted and every clip freed.
    if (m_atExit)
        return;
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlMixerBackend::WantsStream(int voice, const std::string& path) const
{
    if (path.empty() || (m_streamVoice >= 0 && m_streamVoice != voice))
        return false;
    return ClipSeconds(path) >= kStreamSeconds;
}

bool SdlMixerBackend::Start(int voice, const std::string& name, const std::string& path, float volume,
                            bool loop)
{
    m_waiting[static_cast<size_t>(voice)].reset();
    if (voice == m_streamVoice)
        Stop(voice);
    if (m_device == Device::Missing)
        return m_silent->Start(voice, name, path, volume, loop);
    if (loop && WantsStream(voice, path))
    {
        if (m_device == Device::Opening)
        {
            // Streamed once the device is open; nothing to decode meanwhile.
            m_streamVoice = voice;
            m_waiting[static_cast<size_t>(voice)] = Waiting{name, path, volume, true};
            return true;
        }
        if (PlayStream(voice, name, path, volume))
            return true;
    }
    if (m_device == Device::Open)
    {
        auto it = m_chunks.find(name);
        if (it != m_chunks.end())
            return Play(voice, it->second, volume, loop);
        // Short clips load at once, as they must sound now; loops wait for the loader.
        if (!loop)
            return Play(voice, LoadNow(name, path), volume, false);
    }
    // A missing file was reported by the audio system already.
    if (path.empty())
        return false;
    Want(name, path);
    if (!loop)
        return false;
    m_waiting[static_cast<size_t>(voice)] = Waiting{name, path, volume};
    return true;
}

void SdlMixerBackend::Stop(int voice)
{
    m_waiting[static_cast<size_t>(voice)].reset();
    if (voice == m_streamVoice)
    {
        m_streamVoice = -1;
        if (m_stream)
        {
            Mix_HaltMusic();
            Mix_FreeMusic(m_stream);
            m_stream = nullptr;
        }
        return;
    }
    if (m_device == Device::Missing)
        m_silent->Stop(voice);
    else if (m_device == Device::Open)
        Mix_HaltChannel(voice);
}

void SdlMixerBackend::SetVolume(int voice, float volume)
{
    if (auto& w = m_waiting[static_cast<size_t>(voice)])
        w->volume = volume;
    else if (voice == m_streamVoice)
        Mix_VolumeMusic(MixVolume(volume));
    else if (m_device == Device::Open)
        Mix_Volume(voice, MixVolume(volume));
}

bool SdlMixerBackend::IsSounding(int voice) const
{
    if (m_waiting[static_cast<size_t>(voice)])
        return true;
    if (m_device == Device::Missing)
        return m_silent->IsSounding(voice);
    if (voice == m_streamVoice)
        return Mix_PlayingMusic() != 0;
    return m_device == Device::Open && Mix_Playing(voice) != 0;
}

void SdlMixerBackend::SetPaused(bool paused)
{
    m_paused = paused;
    if (m_device == Device::Missing)
        return m_silent->SetPaused(paused);
    // Opening: nothing sounds yet, and what starts once the device is open starts paused.
    if (m_device != Device::Open)
        return;
    if (paused)
    {
        Mix_Pause(-1);
        Mix_PauseMusic();
    }
    else
    {
        Mix_Resume(-1);
        Mix_ResumeMusic();
    }
}

void SdlMixerBackend::Advance(float realSeconds)
{
    if (m_device == Device::Opening)
        if (auto open = m_loader.PollOpen())
            TakeOpen(*open);
    if (m_device == Device::Missing)
        m_silent->Advance(realSeconds);
    if (m_device != Device::Open)
        return;
    RequestPrepared(!kHelperThreads);
    TakeDecoded();
    StartWaiting();
}

void SdlMixerBackend::Prepare(const std::string& name, const std::string& path)
{
    if (!path.empty() && ClipSeconds(path) < kStreamSeconds)
        m_prepared.emplace_back(name, path);
}

void SdlMixerBackend::RequestPrepared(bool oneOnly)
{
    while (!m_prepared.empty())
    {
        auto [name, path] = std::move(m_prepared.front());
        m_prepared.pop_front();
        bool requested = !m_chunks.count(name) && !m_requested.count(name);
        Want(name, path);
        if (requested && oneOnly)
            return;
    }
}

void SdlMixerBackend::WaitUntilReady()
{
    if (m_device == Device::Opening)
        TakeOpen(m_loader.WaitOpen());
    if (m_device != Device::Open)
        return;
    RequestPrepared(false);
    m_loader.WaitIdle();
    TakeDecoded();
    StartWaiting();
}

void SdlMixerBackend::TakeOpen(const SdlAudioLoader::OpenResult& open)
{
    if (open.ok)
    {
        m_device = Device::Open;
        return;
    }
    m_device = Device::Missing;
    m_streamVoice = -1;
    Log::Line("audio: no sound device (" + open.error + "), playing silently");
    m_silent = std::make_unique<HeadlessAudioBackend>(static_cast<int>(m_waiting.size()));
    m_silent->SetPaused(m_paused);
    for (size_t i = 0; i < m_waiting.size(); ++i)
        if (auto& w = m_waiting[i])
        {
            m_silent->Start(static_cast<int>(i), w->name, w->path, w->volume, true);
            w.reset();
        }
}

void SdlMixerBackend::TakeDecoded()
{
    for (SdlAudioLoader::Decoded& clip : m_loader.TakeDecoded())
    {
        if (m_chunks.count(clip.name))
            continue;
        Mix_Chunk* chunk = clip.samples ? Mix_QuickLoad_RAW(clip.samples.get(), clip.bytes) : nullptr;
        if (!chunk)
        {
            // The loader could not read it: the mixer tries once more here and says why not.
            LoadNow(clip.name, clip.path);
            continue;
        }
        m_samples.push_back(std::move(clip.samples));
        m_chunks.emplace(clip.name, chunk);
    }
}

void SdlMixerBackend::StartWaiting()
{
    for (size_t i = 0; i < m_waiting.size(); ++i)
    {
        auto& w = m_waiting[i];
        if (!w)
            continue;
        if (w->stream)
        {
            Waiting loop = std::move(*w);
            w.reset();
            if (PlayStream(static_cast<int>(i), loop.name, loop.path, loop.volume))
                continue;
            // Decoded after all, like a short loop.
            m_streamVoice = -1;
            loop.stream = false;
            Want(loop.name, loop.path);
            w = std::move(loop);
            continue;
        }
        auto it = m_chunks.find(w->name);
        if (it == m_chunks.end())
            continue;
        Waiting loop = std::move(*w);
        w.reset();
        Play(static_cast<int>(i), it->second, loop.volume, true);
    }
}

void SdlMixerBackend::Want(const std::string& name, const std::string& path)
{
    if (!m_chunks.count(name) && m_requested.insert(name).second)
        m_loader.Request(name, path);
}

Mix_Chunk* SdlMixerBackend::LoadNow(const std::string& name, const std::string& path)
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

bool SdlMixerBackend::PlayStream(int voice, const std::string& name, const std::string& path, float volume)
{
    Mix_Music* music = Mix_LoadMUS(path.c_str());
    if (music && Mix_VolumeMusic(MixVolume(volume)) >= 0 && Mix_PlayMusic(music, -1) == 0)
    {
        if (m_paused)
            Mix_PauseMusic();
        m_stream = music;
        m_streamVoice = voice;
        return true;
    }
    Log::Line("audio: cannot stream clip '" + name + "' (" + Mix_GetError() + "); decoding it instead");
    if (music)
        Mix_FreeMusic(music);
    return false;
}

bool SdlMixerBackend::Play(int voice, Mix_Chunk* chunk, float volume, bool loop)
{
    if (!chunk)
        return false;
    Mix_Volume(voice, MixVolume(volume));
    if (Mix_PlayChannel(voice, chunk, loop ? -1 : 0) != voice)
        return false;
    if (m_paused)
        Mix_Pause(voice);
    return true;
}

} // namespace engine
