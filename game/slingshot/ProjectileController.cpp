/*
 * Runs a slingshot ball from aim to throw. OnUpdate reads GameManager's touchController, drags the
 * ball while it is held, and on release enables the spring and makes the body dynamic.
 * OnFixedUpdate then watches the speed, and the first drop calls Release, which removes the spring
 * and throws the ball. Input and dragging thus belong to the frame, the throw to the physics step,
 * and the two are linked by isPressed, oldVelocity and the joint's enabled state.
 */
#include "game/slingshot/ProjectileController.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Trace.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/SpringJoint2D.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/core/Scene.h"
#include "engine/input/InputSystem.h"
#include "game/level/GameManager.h"
#include "game/slingshot/Trajectory.h"

namespace game
{

// Shared by all projectiles: creating any ball resets it, and while it is true no ball is dragged.
bool ProjectileController::isReleased = false;
bool ProjectileController::Tapped = false;

namespace
{
engine::Vec3 PositionOf(const engine::Component* c)
{
    return c ? c->GetTransform().GetPosition() : engine::Vec3{};
}
} // namespace

void ProjectileController::OnCreate()
{
    isReleased = false;
    s = GetSceneObject()->GetComponent<engine::AudioSource>();
    CollisionsInfo = true;
    gameManagerObject = GetScene().FindObjectOfType<GameManager>();
    if (GameManager* gm = gameManagerObject.Get())
    {
        slingShot = gm->slingShot;
        trajectoryNew = gm->trajectoryNew;
        frontSling = gm->frontSling;
        backSling = gm->backSling;
    }
}

void ProjectileController::OnEnable()
{
    springJoint = GetSceneObject()->GetComponent<engine::SpringJoint2D>();
    if (engine::SpringJoint2D* joint = springJoint.Get())
    {
        // The anchor and the joint complete each other: a known anchor is connected to the joint,
        // then the anchor is read back from the connected body. A joint that is already connected
        // can so supply an anchor GameManager did not.
        if (engine::SceneObject* anchor = slingShot.Get())
            joint->SetConnectedBody(anchor->GetComponent<engine::Rigidbody2D>());
        if (engine::Rigidbody2D* connected = joint->GetConnectedBody())
            slingShot = connected->GetSceneObject();
    }
    // The ray origins are recorded here only, so the anchor and the front band must be in place
    // before the ball is enabled and stay there during the aim.
    mouseRay = {slingShot ? slingShot->transform.GetPosition() : engine::Vec3{}, {}};
    frontSLingTop = {PositionOf(frontSling.Get()), {}};
    // Squared once so that Drag can compare without a root. A later change of stretchLimit takes
    // effect in that test only after the next enable.
    stretchLimit2 = stretchLimit * stretchLimit;
    if (auto* circle = GetSceneObject()->GetComponent<engine::CircleCollider2D>())
        ballRadius = circle->GetRadius();
}

void ProjectileController::OnStart()
{
    s = GetSceneObject()->GetComponent<engine::AudioSource>();
    trail = GetSceneObject()->GetComponent<engine::TrailRenderer>();
    isPressed = false;
    // The bands' fixed ends are the band objects themselves; front before the ball, back behind it.
    if (engine::LineRenderer* front = frontSling.Get())
    {
        front->SetPosition(0, PositionOf(front));
        front->SetSortingOrder(3);
    }
    if (engine::LineRenderer* back = backSling.Get())
    {
        back->SetPosition(0, PositionOf(back));
        back->SetSortingOrder(1);
    }
}

// Acts on touchController: 1 is held, 0 let go, and -1 is written back once a release or cancel is
// handled, so each is handled once. Without a GameManager nothing runs, the split check included.
void ProjectileController::OnUpdate()
{
    GameManager* gm = gameManagerObject.Get();
    if (!gm)
        return;
    Trajectory* preview = trajectoryNew.Get();
    // Held: repeated every frame while the touch control stays down.
    if (gm->touchController == 1)
    {
        // The aim begins with the ball waiting in the sling: that is where a called-off aim returns it.
        if (engine::Rigidbody2D* body = rb.Get(); body && !isPressed && body->IsKinematic())
            m_restPosition = body->GetPosition(), m_aimed = true;
        // Set after the rest position is taken, so later held frames do not overwrite it with a
        // dragged position.
        isPressed = true;
        if (preview)
            preview->SHow();
    }
    // Must come before the release block: CancelAim sets touchController to -1, so a called-off
    // aim does not also enable the spring.
    if (gm->touchController == GameManager::kTouchCancelled)
        CancelAim("interrupted");
    else if (gm->touchController == 0 && m_aimed && IsAheadOfAnchor())
        CancelAim("ahead");
    // Let go: the spring takes over from the next physics step.
    if (gm->touchController == 0)
    {
        if (preview)
            preview->Hide();
        if (engine::SpringJoint2D* joint = springJoint.Get())
            joint->SetEnabled(true);
        isPressed = false;
        if (engine::Rigidbody2D* body = rb.Get())
            body->SetBodyType(engine::Rigidbody2D::BodyType::Dynamic);
        gm->touchController = -1;
        TraceAim();
        m_flightSteps = 0;
        m_aimed = false;
    }
    if (isPressed && !isReleased)
        Drag();
    // Checked every frame, held or not, because the split happens after the ball has left.
    SplitTrigger();
}

void ProjectileController::Drag()
{
    engine::Camera* camera = engine::Camera::Main(GetScene());
    engine::Rigidbody2D* body = rb.Get();
    engine::SceneObject* anchor = slingShot.Get();
    if (!camera || !body || !anchor)
        return;
    // The pointer goes through the camera as it is now, so a moving camera never drags the ball off.
    engine::Vec3 p = camera->ScreenToWorld(GetScene().GetInput().GetPosition());
    engine::Vec3 a = anchor->transform.GetPosition();
    engine::Vec2 d{p.x - a.x, p.y - a.y};
    // With the pointer 3 right of and 4 above the anchor and a limit of 3, 25 exceeds 9 and the
    // ball is put at (1.8, 2.4) from the anchor, in the same direction.
    if (d.x * d.x + d.y * d.y > stretchLimit2)
    {
        mouseRay.SetDirection({d.x, d.y, 0.0f});
        engine::Vec3 onCircle = mouseRay.GetPoint(stretchLimit);
        p.x = onCircle.x;
        p.y = onCircle.y;
    }
    body->SetPosition({p.x, p.y});
}

bool ProjectileController::IsAheadOfAnchor() const
{
    const engine::SceneObject* anchor = slingShot.Get();
    return anchor && GetTransform().GetPosition().x > anchor->transform.GetPosition().x;
}

void ProjectileController::CancelAim(const char* reason)
{
    // Taken before the ball is moved back, so the trace shows where the aim ended.
    engine::Vec3 at = GetTransform().GetPosition();
    if (Trajectory* preview = trajectoryNew.Get())
        preview->Hide();
    isPressed = false;
    // Still kinematic and the spring still out of the world: the ball waits as before the aim.
    if (engine::Rigidbody2D* body = rb.Get(); body && m_aimed)
    {
        body->SetPosition(m_restPosition);
        body->SetVelocity({});
    }
    m_aimed = false;
    // The next shot starts from zero again, so its first step cannot count as a drop in speed.
    oldVelocity = {};
    if (GameManager* gm = gameManagerObject.Get())
        gm->touchController = -1;
    engine::Trace::Get().Event("aimCancel", {{"x", at.x}, {"y", at.y}, {"reason", reason}});
}

void ProjectileController::OnFixedUpdate()
{
    TraceFlight();
    engine::SpringJoint2D* joint = springJoint.Get();
    engine::Rigidbody2D* body = rb.Get();
    // From here on the spring must be active, so after the throw neither the release test nor the
    // drawing runs again.
    if (!joint || !joint->IsEnabled() || joint->IsDestroyPending() || !body)
        return;
    engine::Vec2 v = body->GetVelocity();
    // While the spring speeds the ball up, nothing happens. With speeds 10, 12, 11 in successive
    // steps, the third triggers the throw, and it uses 12, the fastest step, times throwSpeed.
    if (!body->IsKinematic() && oldVelocity.LengthSquared() > v.LengthSquared())
        Release();
    DrawBandsAndPreview();
    // Must follow the comparison above, which needs the previous step's value.
    if (!isPressed)
        oldVelocity = body->GetVelocity();
}

// Uses the body unchecked: OnFixedUpdate, the caller, has already made sure there is one.
void ProjectileController::Release()
{
    engine::Rigidbody2D* body = rb.Get();
    if (engine::TrailRenderer* t = trail.Get())
        t->SetEmitting(true);
    isReleased = true;
    // Disabled first so the joint leaves the world now, not at the end of the frame.
    if (engine::SpringJoint2D* joint = springJoint.Get())
    {
        joint->SetEnabled(false);
        GetSceneObject()->DestroyComponent(joint);
    }
    springJoint = nullptr;
    engine::Vec2 throwVelocity = oldVelocity * throwSpeed;
    body->SetVelocity(throwVelocity);
    // Opens the way for SplitTrigger, which ignores the pointer until this is set.
    BallReleased = true;
    engine::Vec3 b = GetTransform().GetPosition();
    engine::Trace::Get().Event("shot",
                               {{"x", b.x}, {"y", b.y}, {"vx", throwVelocity.x}, {"vy", throwVelocity.y}});
}

void ProjectileController::DrawBandsAndPreview()
{
    engine::Vec3 b = GetTransform().GetPosition();
    engine::LineRenderer* front = frontSling.Get();
    engine::LineRenderer* back = backSling.Get();
    engine::Vec3 f = PositionOf(front);
    engine::Vec3 k = PositionOf(back);
    // Points from the band's end to the ball's centre. With the centre 4 away and a radius of 0.5,
    // the rim point lies 4.5 along this line.
    engine::Vec2 d{b.x - f.x, b.y - f.y};
    frontSLingTop.SetDirection({d.x, d.y, 0.0f});
    // The rim point farthest from the front band's end: both bands wrap round the ball to it.
    engine::Vec3 rim = frontSLingTop.GetPoint(d.Length() + ballRadius);
    if (front)
        front->SetPosition(1, rim);
    if (back)
        back->SetPosition(1, rim);
    // The preview's vector points from the ball towards the back band's end and grows with the
    // stretch: a ball 2 to the left of it gives 15 to the right.
    if (Trajectory* preview = trajectoryNew.Get())
        preview->updateDots(b, {(b.x - k.x) * -7.5f, (b.y - k.y) * -7.5f});
}

// Switches the aim state directly, leaving touchController and the recorded rest position as they
// are.
void ProjectileController::GetInputForProjectile(int input)
{
    engine::SpringJoint2D* joint = springJoint.Get();
    if (input == 0)
    {
        if (joint)
            joint->SetEnabled(true);
        isPressed = false;
        if (engine::Rigidbody2D* body = rb.Get())
            body->SetBodyType(engine::Rigidbody2D::BodyType::Dynamic);
    }
    else if (input == 1)
    {
        if (joint)
            joint->SetEnabled(false);
        isPressed = true;
    }
}

} // namespace game
