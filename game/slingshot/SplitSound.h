#pragma once
#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine
{
class AudioSource;
} // namespace engine

namespace game
{

/// Sounds the split once, from its own object, when that object first runs (the split balls).
class SplitSound : public engine::Behaviour
{
public:
    engine::ClipRef SplitSounds;
    engine::Ref<engine::AudioSource> s; ///< the object's own audio source

    /// Takes the object's audio source and plays SplitSounds once at volume 1.
    void OnStart() override;
};

} // namespace game
