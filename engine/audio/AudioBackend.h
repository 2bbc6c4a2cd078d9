#pragma once
#include <string>

namespace engine
{

/// What the audio system asks of a sound output. Voices are numbered 0..AudioSystem::kVoices-1;
/// the audio system decides which voice plays what, so every backend shares one stealing rule.
class AudioBackend
{
public:
    virtual ~AudioBackend() = default;
    /// Starts the clip `name` (file `path`) on a free voice at volume 0..1; false if it cannot sound.
    virtual bool Start(int voice, const std::string& name, const std::string& path, float volume,
                       bool loop) = 0;
    /// Silences the voice at once.
    virtual void Stop(int voice) = 0;
    /// Changes the volume (0..1) of a sounding voice.
    virtual void SetVolume(int voice, float volume) = 0;
    /// Whether the voice still sounds; a one-shot runs out by itself, a loop does not.
    virtual bool IsSounding(int voice) const = 0;
    /// Holds every voice where it is (true) or lets them all go on (false); a voice started while
    /// paused waits too.
    virtual void SetPaused(bool paused) = 0;
    /// Lets `realSeconds` of unscaled time pass (backends without a device count clip time here).
    virtual void Advance(float realSeconds) = 0;
    /// Says that the clip `name` (file `path`) may be asked for: an output that must decode clips
    /// may do it ahead, in the background, so that the first play finds it ready.
    virtual void Prepare(const std::string& /*name*/, const std::string& /*path*/) {}
    /// Blocks until an output that gets ready in the background is ready or known missing.
    virtual void WaitUntilReady() {}
    /// The first frame is on the screen: an output that put its device's open off until then
    /// opens it now.
    virtual void FinishOpening() {}
    /// The process ends right after this backend: its destructor may leave to the operating
    /// system what it would otherwise wait for.
    virtual void SkipTeardownAtExit() {}
};

} // namespace engine
