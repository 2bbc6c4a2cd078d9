#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace game
{

/// Plays the aiming gesture with the UI hand, over and over: the fingertip presses on the ball,
/// drags a faint copy of it back by `pull`, holds, lets go (copy and hand fade) and comes back.
/// The object it sits on is the fingertip; the path is in world units around `anchor`, mapped
/// through the main camera every frame, so it stays on the ball whatever the camera does.
class HandDemo : public engine::Behaviour
{
public:
    engine::Ref<engine::SceneObject> anchor; ///< where the gesture starts: the ball at the sling
    engine::Ref<engine::SceneObject> glove;  ///< child with the hand image
    engine::Ref<engine::SceneObject> ghost;  ///< child with the faint ball under the fingertip
    engine::Vec2 pull{-1.8f, -0.6f};         ///< world offset from the anchor to the end of the drag
    engine::Vec2 fingertip{-11.0f, 61.0f};   ///< canvas px from the hand image's centre to its fingertip
    float period = 2.6f;                     ///< seconds of game time per gesture
    float pressedScale = 0.85f;              ///< the hand's scale while pressing
    float ghostAlpha = 0.6f;                 ///< the copy's opacity while held

    /// Where the gesture is at a fraction 0..1 of its period.
    struct Pose
    {
        float drag = 0.0f;  ///< 0 at the anchor, 1 at anchor + pull
        float grip = 0.0f;  ///< 0 lifted, 1 pressed
        float alpha = 1.0f; ///< the hand's opacity; 0 while it is away between two gestures
    };
    /// The pose at `phase` (0..1) of the gesture.
    static Pose PoseAt(float phase);

    /// Starts the gesture from its beginning.
    void OnEnable() override;
    /// Advances the gesture by the frame's game time and places the hand.
    void OnUpdate() override;

private:
    void Place(const Pose& pose);
    float m_time = 0.0f;
};

} // namespace game
