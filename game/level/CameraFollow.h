#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace game
{

/// The camera controller: pans the main camera sideways after the ball in play while the ball is
/// inside the follow window, glides it back to its start when GameManager raises resetCamera, and
/// stops for good once a loss is seen. Runs after every frame's updates.
class CameraFollow : public engine::Behaviour
{
public:
    static constexpr float kWindowLeft = -8.0f;        ///< ball x from which the camera follows
    static constexpr float kWindowRight = 2.0f;        ///< ball x up to which the camera follows
    static constexpr float kLead = 8.0f;               ///< the camera heads for ball x + this
    static constexpr float kGlideRate = 10.0f;         ///< rate per second of the glide back
    static constexpr float kAtStart = 9.99999944e-11f; ///< squared distance that counts as back

    engine::Ref<engine::SceneObject> CamTransform; ///< the main camera's object, taken before the first frame
    engine::Ref<engine::SceneObject> Player;       ///< the ball to follow (set by GameManager)
    float followspeed = 0.0f;                      ///< follow rate per second (content)
    engine::Vec3 camPositionInStart;
    int End = 1; ///< 1 while the camera may move, 0 once a loss was seen

    /// Takes the main camera and its start position; the camera may move.
    void OnStart() override;
    /// The camera step: freeze on a loss, else follow inside the window, then glide back if asked.
    void OnLateUpdate() override;
    /// Moves the camera towards its start at rate 10; clears resetCamera once it is there.
    void ReSetCamera();
};

} // namespace game
