#pragma once
#include "engine/core/Behaviour.h"

namespace game
{

/// The push of a TNT blast: each time its object is switched on, every dynamic body within
/// `radius` gets an impulse away from the blast's centre, `force` at the centre falling off
/// linearly to 0 at the edge, plus `lift` times that upwards (a blast on the ground throws things
/// up, not only along it).
class BlastForce : public engine::Behaviour
{
public:
    float radius = 3.0f; ///< world units
    float force = 8.0f;  ///< impulse at the centre, N·s
    float lift = 0.5f;   ///< extra upward share of the push

    /// Pushes the bodies around.
    void OnEnable() override;
};

} // namespace game
