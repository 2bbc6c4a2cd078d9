#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include <string>

namespace engine
{
class AudioSource;
} // namespace engine

namespace game
{

/// A TNT box. When a ball has raised PlayerManager::isTntTriggered, the first TNT whose frame step
/// runs explodes: its blast shows for 0.2 s, its effect stays on, the box goes, the flag is cleared
/// (so one hit explodes one TNT) and the scene's GameManager is told, which plays the explosion.
class TntManager : public engine::Behaviour
{
public:
    using ObjectRef = engine::Ref<engine::SceneObject>;

    ObjectRef explodePrefab;   ///< the blast, shown for 0.2 s
    ObjectRef explosionEffect; ///< shown and left on
    engine::Ref<engine::AudioSource> audioSource;
    ObjectRef Explosions;
    ObjectRef Explode;
    std::string s; ///< the saved chapter, read on creation

    /// Reads the saved "CurrentActiveChapter" into s.
    void OnCreate() override;
    /// Runs Explosion.
    void OnUpdate() override;

    /// Explodes if isTntTriggered is set: blast and effect on, this TNT off, the blast hidden again
    /// 0.2 s later, the flag cleared, GameManager::TntExploded called.
    void Explosion();
    /// Hides the blast.
    void DisableDelayOfExplode();
};

} // namespace game
