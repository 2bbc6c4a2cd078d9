#pragma once
#include "engine/audio/SdlWavDecode.h"
#include "engine/core/Threads.h"
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace engine
{

/// The slow part of SDL sound on its own thread, so that the game's first frame does not wait for
/// it: first the device opens (through the given opener), then clips are decoded to the device's
/// format on request (through the given decoder: WAV with plain SDL by default; the mixer's
/// backend adds its Ogg decoder). A clip the decoder cannot read comes back without samples.
/// A build without helper threads (the web, where the device must open on the main thread anyway)
/// does both on the owner's thread instead: the open in the constructor or when asked (OpenNow),
/// each decode in Request (or, for those asked for before the open, at the open).
class SdlAudioLoader
{
public:
    /// Opens the device; fills `format` (true) or `error` (false). Runs on the loader's thread.
    using Opener = std::function<bool(MixFormat& format, std::string& error)>;
    /// Decodes the file `path` to `to`, setting `bytes`; nullptr when it cannot. Runs on the
    /// loader's thread, only after a successful open.
    using Decoder = std::function<SampleBuffer(const std::string& path, const MixFormat& to, uint32_t& bytes)>;

    struct OpenResult
    {
        bool ok = false;
        std::string error;
    };

    /// A requested clip; `samples` is empty when the file was no WAV SDL could read.
    struct Decoded
    {
        std::string name;
        std::string path;
        SampleBuffer samples;
        uint32_t bytes = 0;
    };

    /// When a loader without a thread opens the device: in its constructor, or at OpenNow.
    enum class OpenAt
    {
        Construction,
        Asked,
    };

    /// Starts the thread, which opens the device at once; without `ownThread`, opens it here, or
    /// at OpenNow (`at`).
    explicit SdlAudioLoader(Opener open, bool ownThread = kHelperThreads, Decoder decode = DecodeWav,
                            OpenAt at = OpenAt::Construction);
    /// Stops after the job in hand and waits for the thread (unless abandoned).
    ~SdlAudioLoader();
    SdlAudioLoader(const SdlAudioLoader&) = delete;
    SdlAudioLoader& operator=(const SdlAudioLoader&) = delete;

    /// How the open went, once it is known; never blocks.
    std::optional<OpenResult> PollOpen() const;
    /// Without a thread, opens the device unless it is open (or tried) already, then decodes
    /// what was asked for meanwhile; with one, does nothing.
    void OpenNow();
    /// How the open went; blocks until it is known (without a thread, opens it first).
    OpenResult WaitOpen();
    /// Asks for the clip `name` in `path` to be decoded (after a successful open).
    void Request(const std::string& name, const std::string& path);
    /// The clips decoded since the last call.
    std::vector<Decoded> TakeDecoded();
    /// Blocks until every request so far is decoded (at once when the open failed, or without a
    /// thread).
    void WaitIdle() const;
    /// Stops the thread and waits for it.
    void Stop();
    /// Stops the thread without waiting: it ends after the job in hand, on state of its own.
    void Abandon();

private:
    struct State;
    /// Opens the device and records how it went; true when it opened.
    static bool Open(State& state, const Opener& open);
    static void Run(std::shared_ptr<State> state, Opener open, Decoder decode);
    std::shared_ptr<State> m_state;
    Decoder m_decode; ///< used here when there is no thread
    Opener m_open;    ///< without a thread, until OpenNow
    std::thread m_thread;
};

} // namespace engine
