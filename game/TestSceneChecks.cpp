/*
 * Checks the objects that carry a BallController or a TestLevelLoader for the components, settings
 * and references they depend on. CheckTestScene walks the scene and decides whether it is a real
 * one or a lone template; CheckBall applies fewer rules to a template.
 */
#include "game/TestSceneChecks.h"
#include "engine/content/ContentChecker.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/SpringJoint2D.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/ui/Text.h"
#include "game/level/TestLevelLoader.h"
#include "game/slingshot/BallController.h"

namespace game
{

namespace
{
// Collects all problems of one ball instead of stopping at the first. The physics, line and range
// rules hold for templates too; the reference rules at the end need a scene.
void CheckBall(const engine::SceneObject& o, const BallController& bc, bool inScene,
               std::vector<std::string>& errors)
{
    std::string at = "'" + o.GetPath() + "' ";
    if (!o.GetComponent<engine::Rigidbody2D>() || !o.GetComponent<engine::Collider2D>())
        errors.push_back(at + "needs a Rigidbody2D and a collider to be pressed on");
    // Kept for the last rule, which compares its connected body and must cope with it being
    // absent.
    auto* spring = o.GetComponent<engine::SpringJoint2D>();
    if (!spring)
        errors.push_back(at + "needs a SpringJoint2D to the hook");
    auto* line = o.GetComponent<engine::LineRenderer>();
    // The null test comes first, so the point count is read only from a LineRenderer that exists.
    if (!line || line->GetPositionCount() < 2)
        errors.push_back(at + "needs a LineRenderer with two points");
    // A delay of 0 is allowed, a drag distance of 0 is not.
    if (bc.releaseDelay < 0.0f || bc.maxDragDistance <= 0.0f)
        errors.push_back(at + "needs releaseDelay >= 0 and maxDragDistance > 0");
    // A template on its own has no scene to find the hook and the camera in.
    if (!inScene)
        return;
    // The connection is compared only once all three references are set. A missing spring was
    // reported above and is not reported again.
    if (!bc.rb || !bc.hook || !bc.myCamera)
        errors.push_back(at + "needs rb, hook and myCamera");
    else if (spring && spring->GetConnectedBody() != bc.hook.Get())
        errors.push_back(at + "SpringJoint2D must connect to the hook");
}

void CheckTestScene(engine::Scene& scene, const std::string& sceneName, std::vector<std::string>& errors)
{
    // rfind with position 0 matches at the start alone, making this a prefix test: "template:Ball"
    // gives 0, so inScene is false; a name without that prefix gives npos, so it is true.
    bool inScene = sceneName.rfind("template:", 0) != 0;
    for (auto& o : scene.GetObjects())
    {
        if (auto* bc = o->GetComponent<BallController>())
            CheckBall(*o, *bc, inScene, errors);
        if (auto* loader = o->GetComponent<TestLevelLoader>())
        {
            // Starts true for an empty list, which the loop would otherwise let through; one unset
            // level is enough to make it true.
            bool unset = loader->levels.empty();
            for (auto& level : loader->levels)
                unset = unset || !level;
            if (unset || !loader->levelText)
                errors.push_back("'" + o->GetPath() +
                                 "' needs levelText and at least one level object, none unset");
        }
    }
}
} // namespace

// Registers one rule, named "sandbox", that covers both types.
void AddTestSceneChecks()
{
    engine::AddContentCheck("sandbox", CheckTestScene);
}

} // namespace game
