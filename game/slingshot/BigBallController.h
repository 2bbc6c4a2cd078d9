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

class GameManager;

/// A big ball that knocks on planks: every new contact with a "Plank" plays the level's big-ball
/// sound.
class BigBallController : public engine::Behaviour
{
public:
    engine::ClipRef woodHitSound; ///< replaced before the first frame by GameManager's bigBallHitGroundSound
    engine::Ref<GameManager> gameManagerScript;
    engine::Ref<engine::AudioSource> audioSource;

    /// Finds GameManager, takes (or adds, not playing on enable) the own audio source and the sound.
    void OnStart() override;
    /// "Plank": woodHitSound once at volume 1; any other tag: nothing.
    void OnContactBegin(const engine::Collision2D& collision) override;
};

} // namespace game
