/*
 * Plays the split clip once at start through the object's own audio source, and stays silent if
 * either is missing.
 */
#include "game/slingshot/SplitSound.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"

namespace game
{

void SplitSound::OnStart()
{
    s = GetSceneObject()->GetComponent<engine::AudioSource>();
    if (engine::AudioSource* source = s.Get(); source && SplitSounds.IsSet())
        source->PlayOneShot(SplitSounds, 1.0f);
}

} // namespace game
