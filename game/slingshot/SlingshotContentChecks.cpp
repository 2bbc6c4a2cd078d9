/*
 * Goes through the components of a scene and adds a message to the caller's error list for each
 * slingshot rule that a ball launcher or a trajectory preview breaks. AddSlingshotChecks hands
 * CheckSlingshot to the content checker, which then calls it with a scene and the list. The checks
 * read the objects without changing them, and a broken launcher rule does not stop the rules after
 * it, so one run can report several.
 */
#include "game/slingshot/SlingshotContentChecks.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/ContentChecker.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/SpringJoint2D.h"
#include "engine/render/TrailRenderer.h"
#include "game/slingshot/ProjectileController.h"
#include "game/slingshot/Trajectory.h"

namespace game
{

namespace
{
/// A ball waits kinematic on an enabled spring with its trail off; a dynamic ball on its spring
/// would be thrown without any input.
void CheckLauncher(const ProjectileController& launcher, std::vector<std::string>& errors)
{
    engine::SceneObject* o = launcher.GetSceneObject();
    std::string at = "'" + o->GetPath() + "' ProjectileController ";
    auto* body = o->GetComponent<engine::Rigidbody2D>();
    auto* spring = o->GetComponent<engine::SpringJoint2D>();
    auto* trail = o->GetComponent<engine::TrailRenderer>();
    // One message stands for all five components; the checks below test their pointer first, so a
    // missing component is not reported a second time as wrongly set up.
    if (!body || !spring || !trail || !o->GetComponent<engine::CircleCollider2D>() ||
        !o->GetComponent<engine::AudioSource>())
        errors.push_back(
            at + "needs a Rigidbody2D, SpringJoint2D, CircleCollider2D, TrailRenderer and AudioSource "
                 "on its object");
    // Compares the pointers, so an empty rb fails on a ball that has a body, as does an rb that
    // leads to another object's body. With neither a body nor an rb both sides are null and only
    // the message above is added.
    if (launcher.rb.Get() != body)
        errors.push_back(at + "rb must be the ball's own Rigidbody2D (\".\")");
    if (body && !body->IsKinematic())
        errors.push_back(at + "needs its ball to wait kinematic");
    if (spring && !spring->IsEnabled())
        errors.push_back(at + "needs its spring enabled while the ball waits");
    if (trail && trail->emitting)
        errors.push_back(at + "needs its trail off until the release");
}

void CheckPreview(const Trajectory& preview, std::vector<std::string>& errors)
{
    std::string at = "'" + preview.GetSceneObject()->GetPath() + "' Trajectory ";
    if (!preview.dotPrefab.IsSet())
        errors.push_back(at + "needs dotPrefab");
    engine::SceneObject* parent = preview.dotsParent.Get();
    if (!parent)
    {
        errors.push_back(at + "needs dotsParent");
        return;
    }
    // Hiding the dots must not switch the preview itself off.
    for (const engine::Transform* t = &preview.GetTransform(); t; t = t->GetParent())
        if (t->GetOwner() == parent)
        {
            // For a preview under A under B, a dotsParent of A, B or the preview's own object
            // fails, while a child or a sibling passes.
            errors.push_back(at + "dotsParent must not be its own object or one of its parents");
            return;
        }
}

void CheckSlingshot(engine::Scene& scene, const std::string&, std::vector<std::string>& errors)
{
    for (auto& o : scene.GetObjects())
        for (auto& c : o->GetComponents())
        {
            // The casts go by run-time type, so a class derived from either behaviour is held to
            // the same rules.
            if (auto* launcher = dynamic_cast<ProjectileController*>(c.get()))
                CheckLauncher(*launcher, errors);
            if (auto* preview = dynamic_cast<Trajectory*>(c.get()))
                CheckPreview(*preview, errors);
        }
}
} // namespace

void AddSlingshotChecks()
{
    engine::AddContentCheck("slingshot", CheckSlingshot);
}

} // namespace game
