#pragma once
#include "engine/audio/AudioClip.h"
#include "engine/content/TemplateRef.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "game/slingshot/Ray.h"

namespace engine
{
class AudioSource;
class LineRenderer;
class Rigidbody2D;
class SpringJoint2D;
class TrailRenderer;
} // namespace engine

namespace game
{

class GameManager;
class Trajectory;

/// Turns a ball into a slingshot projectile. While the touch control is held the ball follows the
/// pointer inside a circle around the sling's anchor and the bands and the preview follow it; once
/// it is let go the ball's spring pulls it back, and in the first physics step in which its speed
/// drops the spring is cut and the ball thrown with `throwSpeed` times the previous step's velocity.
/// A release with the ball ahead of the anchor (x greater than the anchor's, the targets' side: a
/// tap there only made the ball jump across its circle) calls the aim off instead, and so does a
/// cancelled touch: the ball goes back to where it rested, no shot is made and no ball used.
class ProjectileController : public engine::Behaviour
{
public:
    using ObjectRef = engine::Ref<engine::SceneObject>;

    engine::Ref<Trajectory> trajectoryNew; ///< copied from GameManager on creation
    float throwSpeed = 1.0f;               ///< multiplies the velocity at release
    engine::TemplateRef extraBall;         ///< the split ball
    ObjectRef newBall;
    engine::Ref<engine::AudioSource> s; ///< the ball's own audio source
    engine::ClipRef SplitBallsSound;
    ObjectRef newBall1, newBall2;
    bool BallReleased = false;   ///< from the release step until a split consumes it
    bool CollisionsInfo = false; ///< cleared by the ball's contact rules
    float stretchLimit = 3.0f;   ///< radius of the drag circle around the anchor, world units
    bool isPressed = false;      ///< the ball is being aimed
    engine::Ref<engine::Rigidbody2D> rb;
    engine::Ref<engine::SpringJoint2D> springJoint; ///< fetched on every enable, destroyed at release
    engine::Ref<engine::LineRenderer> frontSling, backSling;
    ObjectRef slingShot; ///< the anchor: the object of the spring's connected body
    engine::Ref<engine::TrailRenderer> trail;
    Ray mouseRay;      ///< from the anchor; clamps the drag
    Ray frontSLingTop; ///< from the front band's end; finds the ball's far rim
    float stretchLimit2 = 0.0f;
    engine::Vec2 oldVelocity; ///< the velocity at the end of the previous physics step
    float ballRadius = 0.0f;
    static bool isReleased; ///< a ball has just left the sling; the level flow clears it
    engine::Ref<GameManager> gameManagerObject;
    static bool Tapped; ///< a split is under way

    /// Clears isReleased and copies the anchor, preview and bands from the scene's GameManager.
    void OnCreate() override;
    /// Connects the spring to the anchor and records the anchor, band end, circle and radius.
    void OnEnable() override;
    /// Takes the audio source and trail; fixes the bands' first points and draw order.
    void OnStart() override;
    /// Follows the touch control: shows the preview while held, lets the ball go on release, drags.
    void OnUpdate() override;
    /// Releases the ball at the first step whose speed drops; draws the bands and feeds the preview.
    void OnFixedUpdate() override;

    /// 0: the spring is enabled and the ball made dynamic (let go); 1: the spring is disabled and
    /// the ball aimed; any other value: nothing.
    void GetInputForProjectile(int input);

    /// Splits the flying ball into three (the multi-ball levels).
    void SpawnBalls();
    /// Takes the split balls out of play.
    void DestroyingMulti();
    /// A control's way to ask for the split while the pointer is held.
    void TapToReleaseMultiBalls();

private:
    void Drag();
    void Release();
    void DrawBandsAndPreview();
    void SplitTrigger();
    /// The aim is off: the ball back at rest in the sling, the preview hidden, nothing thrown.
    void CancelAim(const char* reason);
    bool IsAheadOfAnchor() const;
    void TraceAim() const;
    void TraceFlight();
    int m_flightSteps = -1; ///< physics steps since the ball was let go, while its flight is traced
    engine::Vec2 m_restPosition; ///< where the ball waited when the aim began
    bool m_aimed = false;        ///< the ball left its rest for the aim under way
};

} // namespace game
