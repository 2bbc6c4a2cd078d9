/*
 * Passes a scene object's sound requests to the AudioSystem found through its scene, and keeps no
 * playback state itself. Without a scene or an audio system, playing and stopping do nothing,
 * while the setters still store their value. Starting a sound needs an active, enabled source;
 * stopping one does not.
 */
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Scene.h"
#include <algorithm>

namespace engine
{

AudioSystem* AudioSource::System() const
{
    Scene* scene = GetSceneObject() ? GetSceneObject()->GetScene() : nullptr;
    return scene ? scene->Services().audio : nullptr;
}

void AudioSource::Play()
{
    if (AudioSystem* a = System(); a && IsActiveAndEnabled())
        a->PlayFor(*this, clip, 1.0f, true);
}

void AudioSource::Stop()
{
    if (AudioSystem* a = System())
        a->StopFor(*this, true);
}

bool AudioSource::IsPlaying() const
{
    AudioSystem* a = System();
    return a && a->IsPlayingFor(*this);
}

void AudioSource::PlayOneShot(ClipRef oneShot, float volumeScale)
{
    if (AudioSystem* a = System(); a && IsActiveAndEnabled())
        a->PlayFor(*this, oneShot, volumeScale, false);
}

void AudioSource::SetClip(ClipRef newClip)
{
    // The voice keeps playing the old clip whatever this field says, so it is stopped before the
    // swap.
    Stop();
    clip = std::move(newClip);
}

void AudioSource::SetVolume(float newVolume)
{
    volume = std::clamp(newVolume, 0.0f, 1.0f);
    if (AudioSystem* a = System())
        a->RefreshVolumes();
}

void AudioSource::SetPriority(int newPriority)
{
    priority = std::clamp(newPriority, 0, 256);
}

void AudioSource::SetMute(bool newMute)
{
    mute = newMute;
    if (AudioSystem* a = System())
        a->RefreshVolumes();
}

void AudioSource::OnEnable()
{
    if (playOnAwake)
        Play();
}

void AudioSource::OnDisable()
{
    // Passing false ends the one-shots too, which Stop leaves sounding.
    if (AudioSystem* a = System())
        a->StopFor(*this, false);
}

} // namespace engine
