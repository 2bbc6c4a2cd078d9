/*
 * Tells the type registry under which names the physics components, their fields and some of their
 * methods are known to content. Each concrete type is registered with its own fields first, and
 * its builder then goes through ColliderFields or JointFields, which add what the base class
 * declares. The FieldTraits specialization handles the one field type here that is an enum,
 * turning a word into a body type.
 */
#include "engine/physics/PhysicsTypes.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/SpringJoint2D.h"
#include <nlohmann/json.hpp>

namespace engine
{

/// A body type in content: "Dynamic", "Kinematic" or "Static".
template <> struct FieldTraits<Rigidbody2D::BodyType>
{
    // The match is exact, including case: "Static" sets the type, while "static" reaches the
    // error. On an error `out` keeps the value it had.
    static void Load(const nlohmann::json& j, Rigidbody2D::BodyType& out, BindContext& ctx)
    {
        static const std::pair<const char*, Rigidbody2D::BodyType> names[] = {
            {"Dynamic", Rigidbody2D::BodyType::Dynamic},
            {"Kinematic", Rigidbody2D::BodyType::Kinematic},
            {"Static", Rigidbody2D::BodyType::Static}};
        // A value that is not a string skips the loop and gets the same error; get<std::string>()
        // would throw on it.
        if (j.is_string())
            for (auto& [name, type] : names)
                if (j.get<std::string>() == name)
                {
                    // Returning here is what keeps a successful match from falling through to the
                    // error below.
                    out = type;
                    return;
                }
        ctx.Error("expected \"Dynamic\", \"Kinematic\" or \"Static\"");
    }
};

// Fields that every collider and every joint shares, registered on the concrete type.
template <class T> static void ColliderFields(TypeBuilder<T> b)
{
    // These members belong to Collider2D, so &T::friction is a float Collider2D::* whichever
    // collider T is; the field type is spelled out beside it. The `template` keyword is required
    // because the type of b depends on T. Apart from isTrigger, which IsTrigger() also reads
    // directly, the values act when Attach makes the fixture, so a later change shows only after a
    // Reattach.
    b.template Field<bool>("isTrigger", &T::isTrigger)
        .template Field<float>("friction", &T::friction)
        .template Field<float>("bounciness", &T::bounciness)
        .template Field<float>("density", &T::density)
        .template Field<Vec2>("offset", &T::offset);
}

template <class T> static void JointFields(TypeBuilder<T> b)
{
    // The default of autoConfigureConnectedAnchor differs by type: false in Joint2D, but
    // HingeJoint2D's constructor sets it to true. While it is true, Build overwrites
    // connectedAnchor, so a value given for that field has no effect.
    b.template Field<Ref<Rigidbody2D>>("connectedBody", &T::connectedBody)
        .template Field<Vec2>("anchor", &T::anchor)
        .template Field<Vec2>("connectedAnchor", &T::connectedAnchor)
        .template Field<bool>("autoConfigureConnectedAnchor", &T::autoConfigureConnectedAnchor)
        .template Field<bool>("enableCollision", &T::enableCollision);
}

void RegisterPhysicsTypes()
{
    TypeRegistry& r = TypeRegistry::Get();
    // Op entries name methods, Field entries name data members; mass and gravity scale have one of
    // each.
    r.Register<Rigidbody2D>("Rigidbody2D")
        .Field("bodyType", &Rigidbody2D::bodyType)
        .Field("mass", &Rigidbody2D::mass)
        .Field("gravityScale", &Rigidbody2D::gravityScale)
        .Field("linearDrag", &Rigidbody2D::linearDrag)
        .Field("angularDrag", &Rigidbody2D::angularDrag)
        .Field("fixedRotation", &Rigidbody2D::fixedRotation)
        .Field("isBullet", &Rigidbody2D::isBullet)
        .Field("initialVelocity", &Rigidbody2D::initialVelocity)
        .Op("WakeUp", &Rigidbody2D::WakeUp)
        .Op("SetMass", &Rigidbody2D::SetMass)
        .Op("SetGravityScale", &Rigidbody2D::SetGravityScale);
    // The result of Field is itself the builder that the helper takes, so a new collider type
    // needs only its own fields here. A type left out of the helper call would lack isTrigger,
    // offset and the other shared names.
    ColliderFields(
        r.Register<CircleCollider2D>("CircleCollider2D").Field("radius", &CircleCollider2D::radius));
    ColliderFields(r.Register<BoxCollider2D>("BoxCollider2D").Field("size", &BoxCollider2D::size));
    JointFields(r.Register<SpringJoint2D>("SpringJoint2D")
                    .Field("distance", &SpringJoint2D::distance)
                    .Field("autoConfigureDistance", &SpringJoint2D::autoConfigureDistance)
                    .Field("frequency", &SpringJoint2D::frequency)
                    .Field("dampingRatio", &SpringJoint2D::dampingRatio)
                    .Field("minLength", &SpringJoint2D::minLength)
                    .Field("maxLength", &SpringJoint2D::maxLength));
    // Limits and motor speed are registered in degrees, as the members hold them; CreateJoint
    // converts to radians, so a limit of 90 reaches Box2D as about 1.57.
    JointFields(r.Register<HingeJoint2D>("HingeJoint2D")
                    .Field("useLimits", &HingeJoint2D::useLimits)
                    .Field("lowerAngle", &HingeJoint2D::lowerAngle)
                    .Field("upperAngle", &HingeJoint2D::upperAngle)
                    .Field("useMotor", &HingeJoint2D::useMotor)
                    .Field("motorSpeed", &HingeJoint2D::motorSpeed)
                    .Field("maxMotorTorque", &HingeJoint2D::maxMotorTorque));
}

} // namespace engine
