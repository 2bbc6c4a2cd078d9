#pragma once
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioGroup.h"
#include "engine/core/Component.h"

namespace engine
{

class AudioSystem;

/// A sound emitter on a scene object. Its own clip plays with Play (looping if `loop`), and on
/// every enable when `playOnAwake`; any number of one-shots may sound on top. Switching the
/// object off (or disabling the source) stops all of its sounds.
class AudioSource : public Component
{
public:
    ClipRef clip;
    float volume = 1.0f;     ///< 0..1
    int priority = 128;      ///< 0..256, lower is more important
    bool loop = false;       ///< the Play sound repeats until stopped
    bool playOnAwake = true; ///< Play on every enable
    bool mute = false;       ///< sounds still play, silently
    AudioGroup group = AudioGroup::Effects; ///< whose volume it follows: the effects' or the music's

    /// Starts the source's own clip from the start (restarting it if it sounds); nothing when
    /// the source is switched off or has no clip.
    void Play();
    /// Stops the source's own clip; one-shots go on.
    void Stop();
    /// Whether the source's own clip sounds.
    bool IsPlaying() const;
    /// Plays `oneShot` once at volumeScale x volume, beside whatever else sounds.
    void PlayOneShot(ClipRef oneShot, float volumeScale = 1.0f);

    /// Changes the clip; a sounding Play clip stops.
    void SetClip(ClipRef newClip);
    /// Changes the volume (clamped to 0..1), also of the sounds already playing.
    void SetVolume(float newVolume);
    /// Changes the priority (clamped to 0..256) of the sounds started from now on.
    void SetPriority(int newPriority);
    /// Mutes or unmutes the source, also its sounds already playing.
    void SetMute(bool newMute);

    void OnEnable() override;
    void OnDisable() override;

private:
    /// The audio its scene was given, or nullptr.
    AudioSystem* System() const;
};

} // namespace engine
