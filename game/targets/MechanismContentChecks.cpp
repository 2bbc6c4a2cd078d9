/*
 * Reports scene objects whose mechanisms lack the parts they need. CheckMechanisms walks the
 * scene's objects and CheckMechanism appends one message per problem, so a single run lists them
 * all. Nothing runs until AddMechanismContentChecks has registered the check.
 */
#include "engine/content/ContentChecker.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/targets/BaloonMovement.h"
#include "game/targets/CircularMotion.h"
#include "game/targets/CrateManager.h"
#include "game/targets/DisableHingJoint.h"
#include "game/targets/MechanismTypes.h"
#include "game/targets/TntManager.h"

namespace game
{

namespace
{
// `at` is the quoted object path with a trailing space, put before each message. An object may
// carry several mechanisms, so the tests are independent of each other.
void CheckMechanism(const engine::SceneObject& o, const std::string& at, std::vector<std::string>& errors)
{
    if (auto* tnt = o.GetComponent<TntManager>(); tnt && (!tnt->explodePrefab || !tnt->explosionEffect))
        errors.push_back(at + "TntManager needs explodePrefab and explosionEffect");
    if (o.GetComponent<DisableHingJoint>())
        for (engine::Transform* child : o.transform.GetChildren())
            if (!child->GetOwner()->GetComponent<engine::HingeJoint2D>())
                errors.push_back(at + "is a chain holder and its child '" + child->GetOwner()->name +
                                 "' needs a HingeJoint2D");
    if (auto* crate = o.GetComponent<CrateManager>())
    {
        // BrokenFormOf takes child 0, so one child is enough here.
        if (o.transform.GetChildCount() == 0)
            errors.push_back(at + "CrateManager needs the crate's broken form as first child");
        if (!o.GetComponent<engine::SpriteRenderer>() || crate->crackedSprite.empty())
            errors.push_back(at + "CrateManager needs a sprite renderer and a crackedSprite");
    }
    // The load is the second child, hence at least two.
    if (o.GetComponent<BalloonMover>() && o.transform.GetChildCount() < 2)
        errors.push_back(at + "is a balloon and needs its load as second child");
    // CircularMotion divides by this value to get its speed.
    if (auto* circle = o.GetComponent<CircularMotion>(); circle && circle->timeToCompleteCircle == 0.0f)
        errors.push_back(at + "CircularMotion needs a timeToCompleteCircle other than 0");
}

void CheckMechanisms(engine::Scene& scene, const std::string&, std::vector<std::string>& errors)
{
    for (auto& o : scene.GetObjects())
        CheckMechanism(*o, "'" + o->GetPath() + "' ", errors);
}
} // namespace

void AddMechanismContentChecks()
{
    engine::AddContentCheck("mechanisms", CheckMechanisms);
}

} // namespace game
