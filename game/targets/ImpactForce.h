#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include <string>
#include <vector>

namespace engine
{
class AudioSource;
} // namespace engine

namespace game
{

/// Something that breaks after enough knocks: it adds up the relative speed of every contact it
/// takes. An obstacle shows its cracked sprite once past half its threshold (integer half) and
/// breaks at the threshold: its broken form takes its place and it is removed 1 s later. A bottle
/// breaks only in the "Breakable" and "Chrismas" chapters, and counts as down when it is removed,
/// 1.5 s later.
class ImpactForce : public engine::Behaviour
{
public:
    int breakforce = 0;              ///< accumulated impact at which the object breaks
    float magnitude = 0.0f;          ///< impact accumulated so far
    std::vector<std::string> broken; ///< sprite names; entry 0 is the cracked look of an obstacle
    engine::Vec3 impactVelocity;     ///< relative velocity of the latest contact
    engine::Ref<engine::AudioSource> a;

    /// Accumulates the contact's relative speed, then cracks or breaks the object.
    void OnContactBegin(const engine::Collision2D& collision) override;

    /// Destroys the broken obstacle.
    void DestroyBreakable();
    /// Lowers both chapters' bottle counts by one and destroys the broken bottle.
    void DestroyBreakableBottle();

private:
    void BreakObstacle();
    void BreakBottle();
    bool m_reportedNoCrack = false;
};

} // namespace game
