#pragma once
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioGroup.h"
#include "engine/core/Ref.h"
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace engine
{

class Scene;
class AudioSource;

/// One play request as the audio system saw it (headless runs keep a list of them).
struct PlayRecord
{
    std::string clip;
    float volume = 0.0f; ///< as heard: clip scale x source x group x listener volume (0 when muted)
    int priority = 128;
    bool loop = false;
    std::string source;   ///< path of the source's object
    bool dropped = false; ///< every voice was busy with a more important sound
};

/// Plays the scene's sounds and music through a backend (SDL_mixer or headless). It owns the
/// voices: a fixed number of sounds at once; when they run out the least important sound (the
/// highest priority number, the oldest among equals) gives way, unless the new one is less
/// important still, in which case the new one is dropped. Every play request is traced as a
/// "sound" event whatever the backend does with it, so traces match with and without a device;
/// a sounding loop (the music) whose heard volume changes (a setting moved, a source muted) is
/// traced as a "volume" event.
class AudioSystem
{
public:
    static constexpr int kVoices = 16;

    AudioSystem(std::unique_ptr<AudioBackend> backend, bool record);
    ~AudioSystem();
    /// No device: counts clip lengths in frame time and keeps the list of plays.
    static std::unique_ptr<AudioSystem> CreateHeadless();
    /// SDL_mixer on the default device, which opens in the background (loops wait for it); without
    /// one, logs one line and runs as headless.
    static std::unique_ptr<AudioSystem> CreateSdl();

    /// Blocks until the sound device is open or known missing, and its waiting loops sound.
    void WaitForDevice() { m_backend->WaitUntilReady(); }
    /// Called once the first frame is on the screen: a build without helper threads opens the
    /// device only then (a page's sound waits for a gesture anyway), and its loops start after.
    void FinishOpening() { m_backend->FinishOpening(); }
    /// Says that the process ends right after this system, so that its teardown may leave the
    /// device to the operating system instead of waiting for it to close.
    void SkipTeardownAtExit() { m_backend->SkipTeardownAtExit(); }

    /// Per-frame upkeep: sources of switched-off or destroyed objects stop, finished voices are freed.
    void Update(Scene& scene);

    /// The folder in which clips are looked up by name.
    void SetClipDirectory(std::string directory);
    /// A clip the scene being built names (its content's clip fields): offered to the backend to
    /// prepare ahead (AudioBackend::Prepare), once. Only what a scene may play is decoded: the
    /// menu's two effects rather than every clip in the folder.
    void PrepareClip(const std::string& name);

    /// Pauses every sound, music included, where it is (the app left the screen), or lets them go
    /// on. Sounds asked for while paused are traced and wait, paused, like the others.
    void SetPaused(bool paused);
    bool IsPaused() const { return m_paused; }

    /// The volume (0..1) applied to everything; 0 mutes the game.
    void SetListenerVolume(float volume);
    float GetListenerVolume() const { return m_listenerVolume; }
    /// The player's volume (0..1) of one group of sources, on top of the listener volume.
    void SetGroupVolume(AudioGroup group, float volume);
    float GetGroupVolume(AudioGroup group) const { return m_groupVolume[static_cast<size_t>(group)]; }

    /// Plays `clip` for a source; `main` marks the source's own Play sound (one per source).
    void PlayFor(AudioSource& source, const ClipRef& clip, float volumeScale, bool main);
    /// Stops the source's sounds (only its own Play sound when `mainOnly`).
    void StopFor(const AudioSource& source, bool mainOnly);
    /// Whether the source's own Play sound is sounding.
    bool IsPlayingFor(const AudioSource& source) const;
    /// Applies changed source or listener volumes to the sounding voices.
    void RefreshVolumes();

    /// The plays seen so far (kept by headless systems only).
    const std::vector<PlayRecord>& GetPlayed() const { return m_played; }
    void ClearPlayed() { m_played.clear(); }
    /// Number of voices now sounding.
    int CountBusyVoices() const;

private:
    struct Voice
    {
        bool busy = false;
        bool main = false;
        bool loop = false;
        Ref<AudioSource> source;
        std::string clip;
        float scale = 1.0f;
        float volume = 0.0f; ///< last effective volume given to the backend
        int priority = 128;
        uint64_t order = 0; ///< start order, to find the oldest
    };
    int TakeVoice(int priority);
    void Release(int voice);
    float EffectiveVolume(const AudioSource& source, float scale) const;
    /// The file of a clip, looked up once per name ("" when missing).
    const std::string& ClipFile(const std::string& name);

    std::unique_ptr<AudioBackend> m_backend;
    bool m_record;
    std::array<Voice, kVoices> m_voices;
    uint64_t m_started = 0;
    float m_listenerVolume = 1.0f;
    std::array<float, kAudioGroups> m_groupVolume{1.0f, 1.0f};
    bool m_paused = false;
    std::string m_clipDirectory;
    std::unordered_map<std::string, std::string> m_files;
    std::unordered_set<std::string> m_prepared; ///< names offered to the backend
    std::vector<PlayRecord> m_played;
};

} // namespace engine
