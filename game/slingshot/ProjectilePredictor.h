#pragma once
#include "engine/content/TemplateRef.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody2D.h"

namespace game
{

/// A stand-alone demonstration of a predicted path: lays its own dots along a parabola when it
/// starts and throws its own rigid body along it one second later.
class ProjectilePredictor : public engine::Behaviour
{
public:
    engine::TemplateRef trajectoryDotPrefab;
    engine::Vec2 LAUNCH_VELOCITY{20.0f, 80.0f};
    engine::Vec2 INITIAL_POSITION{0.0f, 0.0f};
    engine::Vec2 GRAVITY{0.0f, -240.0f};
    static constexpr float DELAY_UNTIL_LAUNCH = 1.0f;
    bool launched = false;
    float timeUntilLaunch = DELAY_UNTIL_LAUNCH;
    engine::Ref<engine::Rigidbody2D> rigidBody;
    int NUM_DOTS_TO_SHOW = 10;

    /// Seconds of flight between neighbouring dots; dot 0 sits at the start.
    static constexpr float kDotTimeStep = 1.0f / 15.0f;

    /// Takes the object's own rigid body.
    void OnCreate() override;
    /// Clones the dots and places them along the path.
    void OnStart() override;
    /// Counts down and launches once the delay has passed.
    void OnUpdate() override;

    /// INITIAL_POSITION + LAUNCH_VELOCITY * t + GRAVITY * t^2 / 2.
    engine::Vec2 CalculatePosition(float elapsedTime) const;
    /// Sets the body's velocity to LAUNCH_VELOCITY; `launched` becomes true.
    void Launch();
};

} // namespace game
