/*
 * Registers the mechanism classes with the type registry, giving each type, field and method a
 * string name. Most are written out in RegisterMechanismTypes; the swing and balloon movers go
 * through two templates, since each pair differs only in its class. A new public field on one of
 * these classes is unknown to the registry until it gets a line here.
 */
#include "game/targets/MechanismTypes.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/TypeRegistry.h"
#include "game/targets/BaloonMovement.h"
#include "game/targets/BlastForce.h"
#include "game/targets/BottleMovement.h"
#include "game/targets/CircularMotion.h"
#include "game/targets/CoinRotate.h"
#include "game/targets/CrateManager.h"
#include "game/targets/DisableHingJoint.h"
#include "game/targets/MoveLid.h"
#include "game/targets/SmokePuff.h"
#include "game/targets/TntManager.h"
#include "game/targets/Wavesmoving.h"

namespace game
{

namespace
{
// The two kinds of each mover share their fields through a base, so the member type is spelled out.
template <class T> void RegisterSwing(const std::string& name)
{
    // &T::delta names a member of SwingMover, so its type is float SwingMover::*, not float T::*.
    // Spelling out <float> avoids deducing the class from it. The `template` keyword is required
    // because the call chain depends on T.
    engine::TypeRegistry::Get()
        .Register<T>(name)
        .template Field<float>("delta", &T::delta)
        .template Field<float>("speed", &T::speed)
        .template Field<engine::Vec3>("startPos", &T::startPos);
}

template <class T> void RegisterBalloon(const std::string& name)
{
    // Same pattern as RegisterSwing: the fields belong to the movers' shared base.
    engine::TypeRegistry::Get()
        .Register<T>(name)
        .template Field<float>("speed", &T::speed)
        .template Field<bool>("stop", &T::stop)
        .template Field<engine::ClipRef>("letGoSound", &T::letGoSound);
}
} // namespace

void RegisterMechanismTypes()
{
    engine::TypeRegistry& r = engine::TypeRegistry::Get();
    r.Register<TntManager>("TntManager")
        .Field("explodePrefab", &TntManager::explodePrefab)
        .Field("explosionEffect", &TntManager::explosionEffect)
        .Field("audioSource", &TntManager::audioSource)
        .Field("Explosions", &TntManager::Explosions)
        .Field("Explode", &TntManager::Explode)
        .Op("Explosion", &TntManager::Explosion)
        .Op("DisableDelayOfExplode", &TntManager::DisableDelayOfExplode);
    r.Register<MoveLid>("MoveLid")
        .Field("speed", &MoveLid::speed)
        .Field("target", &MoveLid::target)
        .Field("position", &MoveLid::position)
        .Field("Tap", &MoveLid::Tap)
        .Op("FalseHitBool", &MoveLid::FalseHitBool);
    // It has no fields to register: its only state is the static flags it reads and sets.
    r.Register<DisableHingJoint>("DisableHingJoint")
        .Op("DisAbleAllHingeJoints", &DisableHingJoint::DisAbleAllHingeJoints);
    // crackedSprite is a plain string in the class; Asset records that it names a sprite.
    r.Register<CrateManager>("CrateManager")
        .Field("crateCounter", &CrateManager::crateCounter)
        .Asset("crackedSprite", &CrateManager::crackedSprite, "sprite");
    r.Register<BlastForce>("BlastForce")
        .Field("radius", &BlastForce::radius)
        .Field("force", &BlastForce::force)
        .Field("lift", &BlastForce::lift);
    r.Register<SmokePuff>("SmokePuff")
        .Field("duration", &SmokePuff::duration)
        .Field("growTo", &SmokePuff::growTo);

    // The registered startPos is overwritten in OnStart with the object's position, so a value
    // given beforehand has no effect.
    RegisterSwing<BottleMovement>("BottleMovement");
    RegisterSwing<BottleMovement1>("BottleMovement1");
    RegisterBalloon<BaloonMovement>("BaloonMovement");
    RegisterBalloon<BaloonMovement1>("BaloonMovement1");
    // Of these, speed, newX and newY are recomputed by every OnUpdate; to change the motion, set
    // radius, timeToCompleteCircle, currentAngle or factorToPlus.
    r.Register<CircularMotion>("CircularMotion")
        .Field("radius", &CircularMotion::radius)
        .Field("currentAngle", &CircularMotion::currentAngle)
        .Field("speed", &CircularMotion::speed)
        .Field("timeToCompleteCircle", &CircularMotion::timeToCompleteCircle)
        .Field("Target", &CircularMotion::Target)
        .Field("newX", &CircularMotion::newX)
        .Field("newY", &CircularMotion::newY)
        .Field("factorToPlus", &CircularMotion::factorToPlus);
    // Nothing to tune: the turn rate is a constant and the rest is private state taken from the
    // sprite.
    r.Register<CoinRotate>("CoinRotate");
    r.Register<Wavesmoving>("Wavesmoving")
        .Field("scrollspeed", &Wavesmoving::scrollspeed)
        .Field("movement", &Wavesmoving::movement)
        .Field("fog", &Wavesmoving::fog)
        .Field("startpos", &Wavesmoving::startpos);
}

} // namespace game
