#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace game
{

/// Runs its object round a circle of `radius` about the world point (factorToPlus, 0), anticlockwise
/// for a positive turn time; the object's z becomes 0 and its own placing is ignored.
class CircularMotion : public engine::Behaviour
{
public:
    static constexpr float kTwoPi = 6.2831855f;

    float radius = 2.0f;
    float currentAngle = 0.0f;         ///< radians
    float speed = 0.0f;                ///< radians per second, from timeToCompleteCircle
    float timeToCompleteCircle = 1.5f; ///< seconds per turn; not 0
    engine::Ref<engine::SceneObject> Target;
    float newX = 0.0f;
    float newY = 0.0f;
    float factorToPlus = 0.0f; ///< world x of the centre

    /// speed := 2 pi / timeToCompleteCircle.
    void OnCreate() override;
    /// Places the object at currentAngle on the circle, then advances the angle by the frame.
    void OnUpdate() override;
};

} // namespace game
