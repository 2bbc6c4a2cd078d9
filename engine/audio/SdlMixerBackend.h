#pragma once
#include "engine/audio/AudioBackend.h"
#include "engine/audio/HeadlessAudioBackend.h"
#include "engine/audio/SdlAudioLoader.h"
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace engine
{

/// Plays through SDL_mixer: 44100 Hz mono, one mixer channel per voice, clips loaded once.
/// The device opens, and short clips decode, on a loader thread, so no frame waits for them: the
/// clips the game says it may play (Prepare) are decoded ahead once the device is open (one a
/// frame where there is no thread, so no frame takes them all), and a one-shot asked for before its
/// clip is ready is decoded at once.
/// A long loop (kStreamSeconds or more, as its file's header says: music) is not decoded at all but
/// streamed from its file as the mixer's one music stream, so it never sits in memory whole; a second long loop
/// while the stream is taken decodes like a short one. This backend makes its first mixer call
/// only after seeing the device open in Advance; after that the loader's only mixer calls load
/// clips (DecodeMixerClip), which share nothing with playing. A loop whose device or clip is not ready yet counts as sounding and
/// starts (at its latest volume) as soon as both are; a one-shot asked for before the device is
/// open is dropped, as it would be over by then. Without a device: one log line, then silent play
/// like the headless backend.
class SdlMixerBackend : public AudioBackend
{
public:
    /// Loops from this length on are streamed rather than decoded. Length, not file size, since
    /// what streaming saves is the decoded clip (some 176 KB a second at the mixer's format),
    /// whatever the file's coding: the 16 s music loops stream, every effect decodes.
    static constexpr float kStreamSeconds = 5.0f;
    /// Opens the default device for `voices` voices (what the game uses).
    static SdlAudioLoader::Opener DefaultDevice(int voices);
    /// Starts opening the device with `open` on the loader thread; returns at once.
    SdlMixerBackend(int voices, SdlAudioLoader::Opener open);
    ~SdlMixerBackend() override;
    SdlMixerBackend(const SdlMixerBackend&) = delete;
    SdlMixerBackend& operator=(const SdlMixerBackend&) = delete;

    bool Start(int voice, const std::string& name, const std::string& path, float volume, bool loop) override;
    void Stop(int voice) override;
    void SetVolume(int voice, float volume) override;
    bool IsSounding(int voice) const override;
    /// Pauses every channel and the music stream (and what starts while paused, or once the
    /// device opens), or resumes them.
    void SetPaused(bool paused) override;
    /// Takes up the device and decoded clips once they are ready, and starts the waiting loops.
    void Advance(float realSeconds) override;
    /// Blocks until the device is open (or known missing) and every clip asked for or prepared is
    /// decoded.
    void WaitUntilReady() override;
    void FinishOpening() override { m_loader.OpenNow(); }
    /// Queues a short clip to decode ahead; long ones (streamed) are left alone.
    void Prepare(const std::string& name, const std::string& path) override;
    void SkipTeardownAtExit() override { m_atExit = true; }

private:
    enum class Device
    {
        Opening,
        Open,
        Missing
    };
    /// A loop that sounds as soon as the device is open and its clip decoded.
    struct Waiting
    {
        std::string name;
        std::string path;
        float volume = 0.0f;
        bool stream = false; ///< plays as the music stream
    };
    void TakeOpen(const SdlAudioLoader::OpenResult& open);
    void TakeDecoded();
    /// Hands the loader the prepared clips: all, or only the next (where it decodes on this thread,
    /// so that one frame takes one clip's decoding).
    void RequestPrepared(bool oneOnly);
    void StartWaiting();
    void Want(const std::string& name, const std::string& path);
    Mix_Chunk* LoadNow(const std::string& name, const std::string& path);
    bool Play(int voice, Mix_Chunk* chunk, float volume, bool loop);
    /// Starts the music stream of `path` for `voice`; false (with a log line) when it cannot.
    bool PlayStream(int voice, const std::string& name, const std::string& path, float volume);
    /// Whether a loop of `path` for `voice` should take the music stream.
    bool WantsStream(int voice, const std::string& path) const;

    SdlAudioLoader m_loader;
    Device m_device = Device::Opening;
    bool m_atExit = false;
    bool m_paused = false;
    std::vector<std::optional<Waiting>> m_waiting;        ///< per voice
    std::unique_ptr<HeadlessAudioBackend> m_silent;       ///< plays when there is no device
    std::unordered_map<std::string, Mix_Chunk*> m_chunks; ///< nullptr: failed once, not tried again
    std::vector<SampleBuffer> m_samples;         ///< what the chunks made from decoded clips point into
    std::unordered_set<std::string> m_requested; ///< clips given to the loader
    std::deque<std::pair<std::string, std::string>> m_prepared; ///< name, path: still to request
    int m_streamVoice = -1;                      ///< the voice that has the music stream
    Mix_Music* m_stream = nullptr;               ///< the stream's music, while it has one
};

} // namespace engine
