#pragma once
#include "engine/audio/AudioClip.h"
#include "engine/content/TemplateRef.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include <vector>

namespace engine
{
class AudioSource;
} // namespace engine

namespace game
{

class ProjectileController;

/// What a shot ball does to the world. On every contact it runs its rules by the other object's
/// tag, one after the other and all of them: sounds, broken obstacles, a lost level, or one of the
/// four class-wide flags that carry a hit to the TNT, the lids and the chain holders. Passing
/// through a coin collects it.
class PlayerManager : public engine::Behaviour
{
public:
    using ObjectRef = engine::Ref<engine::SceneObject>;

    int counter = 1; ///< 1 until this ball has touched the ground
    engine::ClipRef ExplosionSound;
    engine::TemplateRef Explode;
    ObjectRef GlassPieces;
    int secondCounter = 1;          ///< 1 until this ball has sounded a bottle hit
    std::vector<engine::ClipRef> a; ///< bottle-hit sounds, one picked at random
    engine::ClipRef coinHitSound;
    engine::Ref<ProjectileController> tap; ///< the launcher on this ball
    engine::ClipRef crateObstacleHitSound, glassObstacleHitSound, buttonHitSound, chainHitSound;
    engine::ClipRef woodHitSound;  ///< on "Wood"; none: the crate sound, as before
    engine::ClipRef enemyHitSound; ///< on "EnemyBottle", the touch that loses the level
    int crateCounter = 0; ///< crate contacts of this ball since the last crate it broke
    engine::Ref<engine::AudioSource> s;
    bool HittedWood = false;
    int GlassCounter = 0;
    engine::TemplateRef Explosion;

    static bool isHitted;          ///< a chain was hit; the chain holder consumes it
    static bool isTntTriggered;    ///< a TNT must explode; the TNT consumes it
    static bool isRedButtonHitted; ///< a red button was pressed; the lids consume it
    static bool isGrounded;        ///< the current ball has touched the ground

    /// Clears the four flags, resets this ball's counts and takes its launcher and audio source.
    void OnStart() override;
    /// Runs the ten contact rules in order, without stopping after a match.
    void OnContactBegin(const engine::Collision2D& collision) override;
    /// Collects a coin (tag "Coin"): only the first entry of any ball into a coin counts.
    void OnTriggerEnter(engine::Collider2D& other) override;

    /// Plays ExplosionSound and clones Explosion and Explode at the ball, unrotated.
    void ExplosionEffect();
    /// Disables the ball's circle collider, then deactivates the ball.
    void DeactivateBall();
    /// Deactivates `coin` (its pick-up effect with it) after 1 s of game time. Scheduled on the
    /// scene, not as a routine of this ball, so it happens even if the ball leaves play first.
    void DeActivateCoin(engine::SceneObject& coin);
    /// Deactivates `wood` after 2 s of game time, like DeActivateCoin whatever becomes of the ball.
    void DeActivateWood(engine::SceneObject& wood);

private:
    void PlayOnce(const engine::ClipRef& clip);
    void CollectCoin(engine::SceneObject& coin);
};

} // namespace game
