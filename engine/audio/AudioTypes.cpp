/*
 * Enters AudioSource in the TypeRegistry through one chain of calls: Register names the type, and
 * the Field and Op calls that follow pair a name with a pointer to one of its data members or
 * methods.
 */
#include "engine/audio/AudioTypes.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/TypeRegistry.h"

namespace engine
{

void RegisterAudioTypes()
{
    TypeRegistry::Get()
        .Register<AudioSource>("AudioSource")
        .Field("clip", &AudioSource::clip)
        .Field("volume", &AudioSource::volume)
        .Field("priority", &AudioSource::priority)
        .Field("loop", &AudioSource::loop)
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .Field("mute", &AudioSource::mute)
        .Field("group", &AudioSource::group)
        .Op("Play", &AudioSource::Play)
        .Op("Stop", &AudioSource::Stop)
        .Op("SetVolume", &AudioSource::SetVolume)
        .Op("SetMute", &AudioSource::SetMute);
}

} // namespace engine
