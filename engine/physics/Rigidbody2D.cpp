/*
 * Ties a Box2D body to a scene object's transform and lets either side move the other. EnsureBody
 * creates the body on demand, registers with the world and takes over colliders that were attached
 * elsewhere. From then on PullTransform carries game-side moves to the body before a step, and
 * PushTransform carries simulated motion back after it. Both detect movement by exact comparison
 * with the pose saved at the last sync, so code that changes both sides must save it again.
 * Without a body, setters keep what they can in the content fields.
 */
#include "engine/physics/Rigidbody2D.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsMath.h"
#include "engine/physics/PhysicsWorld.h"
#include <algorithm>
#include <box2d/box2d.h>

namespace engine
{

static b2BodyType ToB2(Rigidbody2D::BodyType t)
{
    switch (t)
    {
    case Rigidbody2D::BodyType::Kinematic:
        return b2_kinematicBody;
    case Rigidbody2D::BodyType::Static:
        return b2_staticBody;
    default:
        return b2_dynamicBody;
    }
}

// Colliders are not reattached here, unlike in OnDestroy. After ForgetWorld both pointers are null
// and nothing is left to do.
Rigidbody2D::~Rigidbody2D()
{
    DestroyBody(false);
    if (m_world)
        m_world->Unregister(this);
}

b2Body* Rigidbody2D::EnsureBody()
{
    if (m_body)
        return m_body;
    // Callers must cope with nullptr: no body is made for a component being destroyed, one without
    // an object, or a scene without physics.
    if (IsDestroyPending() || !GetSceneObject())
        return nullptr;
    if (!m_world)
    {
        m_world = PhysicsWorld::Of(GetSceneObject());
        if (!m_world)
            return nullptr;
        // Happens once per world, since m_world stays set even after the body is destroyed; a
        // second entry would sync this component twice per step.
        m_world->Register(this);
    }
    Transform& t = GetTransform();
    Vec3 p = t.GetPosition();
    b2BodyDef def;
    def.type = ToB2(bodyType);
    def.position = {p.x, p.y};
    def.angle = t.GetRotation() * kDegToRad;
    def.linearVelocity = engine::ToB2(initialVelocity);
    def.gravityScale = gravityScale;
    def.linearDamping = linearDrag;
    def.angularDamping = angularDrag;
    def.fixedRotation = fixedRotation;
    def.bullet = isBullet;
    // The body can be requested while the component is inactive; it then exists but takes no part
    // in the simulation until OnEnable.
    def.enabled = IsEnabled() && GetSceneObject()->IsActiveInHierarchy();
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    m_body = m_world->GetWorld().CreateBody(&def);
    // m_body is already set, so an EnsureBody call made while colliders move over returns this
    // body instead of creating another.
    RememberPose();
    ApplyMass();
    AdoptColliders();
    return m_body;
}

void Rigidbody2D::AdoptColliders()
{
    // Colliders that made a static body of their own (or joined a body further up) before this
    // body existed move onto it; children with a body of their own keep theirs.
    std::vector<SceneObject*> stack{GetSceneObject()};
    while (!stack.empty())
    {
        SceneObject* o = stack.back();
        stack.pop_back();
        for (auto& comp : o->GetComponents())
            if (auto* c = dynamic_cast<Collider2D*>(comp.get());
                c && c->GetFixture() && c->GetAttachedRigidbody() != this)
                c->Reattach();
        // Skipping a child that has its own Rigidbody2D also skips everything below it, so
        // grandchildren stay with the nearer body.
        for (Transform* child : o->transform.GetChildren())
            if (!child->GetOwner()->GetComponent<Rigidbody2D>())
                stack.push_back(child->GetOwner());
    }
}

void Rigidbody2D::DestroyBody(bool reattachColliders)
{
    if (!m_body)
        return;
    std::vector<Collider2D*> attached;
    // Emptying the list and clearing m_body first means that detach calls arriving during the
    // destruction find no body, and the loop below works on a list nobody else changes.
    attached.swap(m_colliders);
    b2Body* body = m_body;
    m_body = nullptr;
    // Box2D says goodbye to the fixtures and joints on the body; their components forget them.
    m_world->GetWorld().DestroyBody(body);
    if (reattachColliders)
        for (Collider2D* c : attached)
            if (Lifecycle::IsEnableDelivered(*c) && !c->IsDestroyPending())
                c->Reattach();
}

// Starts from the density-derived mass each time, so repeated calls do not compound. With mass 6
// on fixtures that give 2 kg and inertia 0.5, the ratio is 3 and the inertia becomes 1.5. A mass
// of 0 keeps the density result.
void Rigidbody2D::ApplyMass()
{
    if (!m_body || m_body->GetType() != b2_dynamicBody)
        return;
    m_body->ResetMassData();
    if (mass <= 0.0f)
        return;
    b2MassData md;
    m_body->GetMassData(&md);
    // Scaling the inertia about the origin by the mass ratio keeps the shape's distribution.
    float ratio = mass / md.mass;
    md.mass = mass;
    md.I *= ratio;
    m_body->SetMassData(&md);
}

void Rigidbody2D::RememberPose()
{
    m_synced.Remember(GetTransform());
    if (m_body)
    {
        m_bodyPosition = FromB2(m_body->GetPosition());
        m_bodyAngle = m_body->GetAngle();
    }
}

void Rigidbody2D::OnEnable()
{
    if (!EnsureBody())
        return;
    // Must precede PullTransform, which ignores disabled bodies; the pull then applies any move
    // made while the component was off.
    m_body->SetEnabled(true);
    PullTransform();
}

void Rigidbody2D::OnDisable()
{
    if (m_body)
        m_body->SetEnabled(false);
}

void Rigidbody2D::OnDestroy()
{
    DestroyBody(true);
}

void Rigidbody2D::PullTransform()
{
    if (!m_body || !m_body->IsEnabled())
        return;
    if (!MoveBodyToTransform(GetTransform(), m_synced, *m_body))
        return;
    // SetTransform does not wake a body, so a sleeping one would hang in the air at its new place.
    if (m_body->GetType() == b2_dynamicBody)
        m_body->SetAwake(true);
    // Also refreshes the body-side pose, so PushTransform does not take this teleport for
    // simulated motion.
    RememberPose();
}

void Rigidbody2D::PushTransform()
{
    if (!m_body || m_body->GetType() == b2_staticBody || !m_body->IsEnabled())
        return;
    b2Vec2 bp = m_body->GetPosition();
    float a = m_body->GetAngle();
    // Compared exactly, so a body that only slides keeps its transform's degrees free of radian
    // rounding.
    bool turned = a != m_bodyAngle;
    if (bp.x == m_bodyPosition.x && bp.y == m_bodyPosition.y && !turned)
        return;
    Transform& t = GetTransform();
    // Without a parent, local and world pose are the same, so the fields are written directly; z
    // is left alone.
    if (!t.GetParent())
    {
        t.localPosition.x = bp.x;
        t.localPosition.y = bp.y;
        if (turned)
            t.localRotation = a * kRadToDeg;
        m_synced = {{bp.x, bp.y}, t.localRotation};
    }
    else
    {
        t.SetPosition({bp.x, bp.y, t.GetPosition().z});
        if (turned)
            t.SetRotation(a * kRadToDeg);
        // Reads the pose back from the transform, because going through the parent may round it
        // and the next PullTransform would see a move.
        m_synced.Remember(t);
    }
    m_bodyPosition = {bp.x, bp.y};
    m_bodyAngle = a;
}

Vec2 Rigidbody2D::GetPosition() const
{
    return m_body ? FromB2(m_body->GetPosition()) : GetTransform().GetPosition().XY();
}

void Rigidbody2D::SetPosition(Vec2 world)
{
    Transform& t = GetTransform();
    t.SetPosition({world.x, world.y, t.GetPosition().z});
    if (!m_body)
        return;
    m_body->SetTransform(engine::ToB2(world), m_body->GetAngle());
    if (m_body->GetType() == b2_dynamicBody)
        m_body->SetAwake(true);
    // Marks both sides as synced, so the next step neither pulls nor pushes this move again.
    RememberPose();
}

float Rigidbody2D::GetRotation() const
{
    // While the body has not turned since the last sync, the transform's exact degrees stand.
    if (!m_body || m_body->GetAngle() == m_bodyAngle)
        return m_body ? m_synced.rotation : GetTransform().GetRotation();
    return m_body->GetAngle() * kRadToDeg;
}

void Rigidbody2D::SetRotation(float degrees)
{
    GetTransform().SetRotation(degrees);
    if (!m_body)
        return;
    m_body->SetTransform(m_body->GetPosition(), degrees * kDegToRad);
    if (m_body->GetType() == b2_dynamicBody)
        m_body->SetAwake(true);
    RememberPose();
}

Vec2 Rigidbody2D::GetVelocity() const
{
    return m_body ? FromB2(m_body->GetLinearVelocity()) : initialVelocity;
}

void Rigidbody2D::SetVelocity(Vec2 v)
{
    if (m_body)
        m_body->SetLinearVelocity(engine::ToB2(v));
    else
        initialVelocity = v;
}

float Rigidbody2D::GetAngularVelocity() const
{
    return m_body ? m_body->GetAngularVelocity() * kRadToDeg : 0.0f;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond)
{
    if (m_body)
        m_body->SetAngularVelocity(degreesPerSecond * kDegToRad);
}

void Rigidbody2D::AddForce(Vec2 force, ForceMode mode)
{
    if (!m_body)
        return;
    if (mode == ForceMode::Impulse)
        m_body->ApplyLinearImpulseToCenter(engine::ToB2(force), true);
    else
        m_body->ApplyForceToCenter(engine::ToB2(force), true);
}

float Rigidbody2D::GetMass() const
{
    if (m_body)
        return m_body->GetMass();
    return bodyType == BodyType::Dynamic ? mass : 0.0f;
}

void Rigidbody2D::SetMass(float kg)
{
    // Negative values become 0, which selects density-derived mass: SetMass(-2) acts like
    // SetMass(0).
    mass = kg < 0.0f ? 0.0f : kg;
    ApplyMass();
}

void Rigidbody2D::SetGravityScale(float scale)
{
    gravityScale = scale;
    if (m_body)
        m_body->SetGravityScale(scale);
}

void Rigidbody2D::SetBodyType(BodyType type)
{
    bodyType = type;
    if (!m_body)
        return;
    m_body->SetType(ToB2(type));
    // SetType recomputes the mass from the fixtures, which would lose an explicit mass.
    ApplyMass();
}

void Rigidbody2D::WakeUp()
{
    if (m_body)
        m_body->SetAwake(true);
}

bool Rigidbody2D::IsAwake() const
{
    return m_body && m_body->IsAwake();
}

// Box2D recomputes the mass when fixtures come or go, so the override is applied again here and on
// detaching.
void Rigidbody2D::OnColliderAttached(Collider2D* c)
{
    m_colliders.push_back(c);
    ApplyMass();
}

void Rigidbody2D::OnColliderDetached(Collider2D* c)
{
    std::erase(m_colliders, c);
    ApplyMass();
}

// Touches no Box2D object. With m_world null, the destructor will not unregister from a world that
// is gone.
void Rigidbody2D::ForgetWorld()
{
    m_body = nullptr;
    m_colliders.clear();
    m_world = nullptr;
}

} // namespace engine
