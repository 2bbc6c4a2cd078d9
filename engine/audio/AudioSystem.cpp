/*
 * Shares a fixed set of voices among the scene's sources and drives the backend by voice index.
 * PlayFor traces a request, takes a voice, starts the clip and fills the voice's slot only once
 * the backend has accepted it. Update advances the backend, then frees the slots whose source is
 * gone or switched off or whose sound has ended. RefreshVolumes recomputes what each sounding
 * source should be heard at and passes on just the changes.
 */
#include "engine/audio/AudioSystem.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/HeadlessAudioBackend.h"
#include "engine/audio/SdlMixerBackend.h"
#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/core/Scene.h"
#include "engine/time/Clock.h"
#include <algorithm>
#include <cmath>

namespace engine
{

void AudioSystem::SetClipDirectory(std::string directory)
{
    m_clipDirectory = std::move(directory);
    // Cached paths, misses included, belong to the old folder, so names must be looked up and
    // offered again.
    m_files.clear();
    m_prepared.clear();
}

void AudioSystem::PrepareClip(const std::string& name)
{
    // Content names a clip each time a template is cloned: the backend hears of it once.
    if (m_clipDirectory.empty() || !m_prepared.insert(name).second)
        return;
    const std::string& file = ClipFile(name);
    if (!file.empty())
        m_backend->Prepare(name, file);
}

static float Clamp01(float v)
{
    return std::clamp(v, 0.0f, 1.0f);
}

AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> backend, bool record)
    : m_backend(std::move(backend)), m_record(record)
{
}

AudioSystem::~AudioSystem() = default;

std::unique_ptr<AudioSystem> AudioSystem::CreateHeadless()
{
    return std::make_unique<AudioSystem>(std::make_unique<HeadlessAudioBackend>(kVoices), true);
}

std::unique_ptr<AudioSystem> AudioSystem::CreateSdl()
{
    auto backend = std::make_unique<SdlMixerBackend>(kVoices, SdlMixerBackend::DefaultDevice(kVoices));
    return std::make_unique<AudioSystem>(std::move(backend), false);
}

void AudioSystem::Update(Scene& scene)
{
    const Clock* clock = scene.Services().clock;
    // Time passes before the loop, so a clip that runs out in this frame gives up its voice in
    // this same update.
    m_backend->Advance(clock ? clock->UnscaledDeltaTime() : 0.0f);
    for (int i = 0; i < kVoices; ++i)
    {
        Voice& v = m_voices[static_cast<size_t>(i)];
        if (!v.busy)
            continue;
        AudioSource* s = v.source.Get();
        // A source unloaded with its scene gets no OnDisable; its sounds stop here.
        if (!s || !s->IsActiveAndEnabled())
            Release(i);
        else if (!m_backend->IsSounding(i))
            v = Voice{};
    }
    // A source's volume, mute and group are public fields; a direct write to them reaches its
    // sounding voices here.
    RefreshVolumes();
}

void AudioSystem::SetPaused(bool paused)
{
    if (paused == m_paused)
        return;
    m_paused = paused;
    m_backend->SetPaused(paused);
}

void AudioSystem::SetListenerVolume(float volume)
{
    m_listenerVolume = Clamp01(volume);
    RefreshVolumes();
}

void AudioSystem::SetGroupVolume(AudioGroup group, float volume)
{
    m_groupVolume[static_cast<size_t>(group)] = Clamp01(volume);
    RefreshVolumes();
}

float AudioSystem::EffectiveVolume(const AudioSource& source, float scale) const
{
    if (source.mute)
        return 0.0f;
    // With source 0.5, scale 1, group 0.8 and listener 0.5 the result is 0.2. A negative scale
    // counts as 0.
    return Clamp01(source.volume) * std::max(scale, 0.0f) * GetGroupVolume(source.group) * m_listenerVolume;
}

// Rounded so that trace lines read well and do not depend on float printing.
static double Traced(float volume)
{
    return std::round(static_cast<double>(volume) * 1000.0) / 1000.0;
}

int AudioSystem::TakeVoice(int priority)
{
    int victim = -1;
    for (int i = 0; i < kVoices; ++i)
    {
        const Voice& v = m_voices[static_cast<size_t>(i)];
        // A free voice ends the search, so a victim is used only when all voices are busy, and
        // then one has been found.
        if (!v.busy)
            return i;
        const Voice* w = victim < 0 ? nullptr : &m_voices[static_cast<size_t>(victim)];
        // With priorities 128, 200, 200 and orders 5, 9, 7 the victim moves from the first voice
        // to the second, then to the older third.
        if (!w || v.priority > w->priority || (v.priority == w->priority && v.order < w->order))
            victim = i;
    }
    // A victim at 100 keeps its voice against a new 128, which is dropped; at equal priority the
    // new sound takes over.
    if (m_voices[static_cast<size_t>(victim)].priority < priority)
        return -1;
    Release(victim);
    return victim;
}

void AudioSystem::Release(int voice)
{
    m_backend->Stop(voice);
    m_voices[static_cast<size_t>(voice)] = Voice{};
}

void AudioSystem::PlayFor(AudioSource& source, const ClipRef& clip, float volumeScale, bool main)
{
    if (!clip.IsSet())
        return;
    // Done before a voice is taken, so that a restart can reuse its own voice and a source never
    // holds two main ones.
    if (main)
        StopFor(source, true);
    int priority = std::clamp(source.priority, 0, 256);
    bool loop = main && source.loop;
    float volume = EffectiveVolume(source, volumeScale);
    SceneObject* owner = source.GetSceneObject();
    std::string path = owner ? owner->GetPath() : "";
    Trace::Get().Event("sound", {{"clip", clip.name}, {"volume", Traced(volume)}, {"source", path}});

    int voice = TakeVoice(priority);
    if (m_record)
        m_played.push_back({clip.name, volume, priority, loop, path, voice < 0});
    if (voice < 0)
        return;
    // On failure the slot stays free, as TakeVoice has left it cleared; a sound that gave way for
    // it stays stopped.
    if (!m_backend->Start(voice, clip.name, ClipFile(clip.name), volume, loop))
        return;
    Voice& v = m_voices[static_cast<size_t>(voice)];
    v = {true, main, loop, &source, clip.name, volumeScale, volume, priority, ++m_started};
}

const std::string& AudioSystem::ClipFile(const std::string& name)
{
    auto it = m_files.find(name);
    if (it != m_files.end())
        return it->second;
    // Looked up here, once per clip (a miss is logged once), so that a run with a device logs what
    // a headless run logs.
    std::string file = m_clipDirectory.empty() ? "" : FindClipFile(m_clipDirectory, name);
    // Later insertions leave the returned reference valid, but SetClipDirectory ends it.
    return m_files.emplace(name, file).first->second;
}

void AudioSystem::StopFor(const AudioSource& source, bool mainOnly)
{
    for (int i = 0; i < kVoices; ++i)
    {
        const Voice& v = m_voices[static_cast<size_t>(i)];
        if (v.busy && v.source.Get() == &source && (v.main || !mainOnly))
            Release(i);
    }
}

bool AudioSystem::IsPlayingFor(const AudioSource& source) const
{
    for (int i = 0; i < kVoices; ++i)
    {
        const Voice& v = m_voices[static_cast<size_t>(i)];
        // The slot stays busy until the next Update after a clip runs out, so the backend is asked
        // as well.
        if (v.busy && v.main && v.source.Get() == &source && m_backend->IsSounding(i))
            return true;
    }
    return false;
}

void AudioSystem::RefreshVolumes()
{
    for (int i = 0; i < kVoices; ++i)
    {
        Voice& v = m_voices[static_cast<size_t>(i)];
        AudioSource* s = v.busy ? v.source.Get() : nullptr;
        if (!s)
            continue;
        float volume = EffectiveVolume(*s, v.scale);
        // A change from 0.5001 to 0.5004 reaches the backend but is not traced, since both round
        // to 0.5.
        if (volume != v.volume)
        {
            // Loops only (the music): a one-shot is soon over, and whether it is still sounding
            // differs between backends (a device still opening drops it), which traces must not.
            if (v.loop && Traced(volume) != Traced(v.volume))
                Trace::Get().Event("volume", {{"clip", v.clip}, {"volume", Traced(volume)},
                                              {"source", s->GetSceneObject() ? s->GetSceneObject()->GetPath() : ""}});
            v.volume = volume;
            m_backend->SetVolume(i, volume);
        }
    }
}

int AudioSystem::CountBusyVoices() const
{
    // Counts slots, so a one-shot that has run out is included until Update frees it.
    return static_cast<int>(
        std::count_if(m_voices.begin(), m_voices.end(), [](const Voice& v) { return v.busy; }));
}

} // namespace engine
