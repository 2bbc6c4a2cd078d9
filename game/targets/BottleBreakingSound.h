#pragma once
#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include <vector>

namespace engine
{
class AudioSource;
} // namespace engine

namespace game
{

/// Plays one breaking sound, picked at random, when its object first comes into play (a broken
/// form switched on, a shattered bottle cloned).
class BottleBreakingSound : public engine::Behaviour
{
public:
    std::vector<engine::ClipRef> a;     ///< breaking sounds
    engine::Ref<engine::AudioSource> s; ///< the object's own audio source

    /// Takes the audio source and plays one clip of `a` at volume 1.
    void OnCreate() override;
};

} // namespace game
