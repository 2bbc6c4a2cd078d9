/*
 * Puts a Box2D joint into the world and takes it out as the component, its connected body and the
 * body types change. Build is the one place that makes a joint, and it returns without one when a
 * condition fails, so callers check nothing first. DestroyJoint may be called repeatedly. The
 * world pointer is found on the first successful lookup and kept until ForgetWorld.
 */
#include "engine/physics/Joint2D.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsMath.h"
#include "engine/physics/PhysicsWorld.h"
#include <box2d/box2d.h>

namespace engine
{

static Vec2 Scaled(Vec2 v, const Transform& t)
{
    Vec3 s = t.GetLossyScale();
    return {v.x * s.x, v.y * s.y};
}

static Vec2 Unscaled(Vec2 v, const Transform& t)
{
    Vec3 s = t.GetLossyScale();
    // An axis with zero scale gives 0 instead of a division by zero: (4, 6) at scale (2, 0)
    // becomes (2, 0).
    return {s.x != 0.0f ? v.x / s.x : 0.0f, s.y != 0.0f ? v.y / s.y : 0.0f};
}

Joint2D::~Joint2D()
{
    DestroyJoint();
    if (m_world)
        m_world->Unregister(this);
}

void Joint2D::OnEnable()
{
    Build();
}
void Joint2D::OnDisable()
{
    DestroyJoint();
}
void Joint2D::OnDestroy()
{
    DestroyJoint();
}

void Joint2D::SetConnectedBody(Rigidbody2D* body)
{
    connectedBody = body;
    OnConnectedBodyChanged();
    // The old joint goes even when the component is off; a new one is then left to OnEnable.
    DestroyJoint();
    if (Lifecycle::IsEnableDelivered(*this))
        Build();
}

void Joint2D::Build()
{
    if (m_joint)
        return;
    Rigidbody2D* rb = GetSceneObject()->GetComponent<Rigidbody2D>();
    if (!rb)
    {
        Log::Line(GetSceneObject()->GetPath() + ": a joint needs a Rigidbody2D on its object");
        return;
    }
    b2Body* own = rb->EnsureBody();
    if (!own)
        return;
    if (!m_world)
    {
        m_world = PhysicsWorld::Of(GetSceneObject());
        if (!m_world)
            return;
        m_world->Register(this);
    }
    Rigidbody2D* other = connectedBody.Get();
    // Generation 0 means no body was ever set, which stands for the world. Any other handle that
    // resolves to nothing names a body that is gone, and must not end up pinned to the ground
    // body.
    if (!other && connectedBody.GetHandle().generation != 0)
        return;
    b2Body* otherBody = other ? other->EnsureBody() : m_world->GetGroundBody();
    if (!otherBody || otherBody == own)
        return;
    if (own->GetType() != b2_dynamicBody && otherBody->GetType() != b2_dynamicBody)
        return; // KeepSolvable builds it once an end can move

    Vec2 ownAnchor = Scaled(anchor, rb->GetTransform());
    Vec2 otherAnchor;
    if (autoConfigureConnectedAnchor)
    {
        // Both anchors name the same world point, so the joint starts without an offset. Unturned
        // bodies at (3, 0) and (5, 0) with own anchor (1, 0) meet at (4, 0), giving the other
        // anchor (-1, 0).
        b2Vec2 w = own->GetWorldPoint(ToB2(ownAnchor));
        otherAnchor = FromB2(otherBody->GetLocalPoint(w));
        connectedAnchor = other ? Unscaled(otherAnchor, other->GetTransform()) : otherAnchor;
    }
    else
        otherAnchor = other ? Scaled(connectedAnchor, other->GetTransform()) : connectedAnchor;
    m_joint = CreateJoint(m_world->GetWorld(), *own, *otherBody, ownAnchor, otherAnchor);
    // Lets ContactDispatcher::SayGoodbye find this component when Box2D destroys the joint along
    // with a body.
    m_joint->GetUserData().pointer = reinterpret_cast<uintptr_t>(this);
}

bool Joint2D::EndsCanMove() const
{
    // A null body, such as the world side, counts as immovable.
    auto movable = [](const Rigidbody2D* rb) { return rb && rb->GetBodyType() == Rigidbody2D::BodyType::Dynamic; };
    return movable(GetSceneObject()->GetComponent<Rigidbody2D>()) || movable(connectedBody.Get());
}

void Joint2D::KeepSolvable()
{
    if (!Lifecycle::IsEnableDelivered(*this) || IsDestroyPending())
        return;
    bool movable = EndsCanMove();
    if (m_joint && !movable)
        DestroyJoint();
    else if (!m_joint && movable)
        Build();
}

void Joint2D::DestroyJoint()
{
    if (!m_joint)
        return;
    b2Joint* j = m_joint;
    m_joint = nullptr;
    m_world->GetWorld().DestroyJoint(j);
}

void Joint2D::ForgetWorld()
{
    m_joint = nullptr;
    m_world = nullptr;
}

} // namespace engine
