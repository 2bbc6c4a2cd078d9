/*
 * Checks content for the parts that the target behaviours depend on and describes each gap in a
 * line of text. AddTargetContentChecks registers CheckTargets, which visits the objects of a
 * scene, runs CheckBreakable on each and then tests counters and sound lists. Errors are appended
 * to the caller's list and checking goes on, so one pass can report several gaps on the same
 * object.
 */
#include "engine/content/ContentChecker.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "game/targets/BottleBreakingSound.h"
#include "game/targets/BottleController.h"
#include "game/targets/BottleCounter.h"
#include "game/targets/BreakableBottleActive.h"
#include "game/targets/ChapterBottleCounters.h"
#include "game/targets/ImpactForce.h"
#include "game/targets/PlayerManager.h"
#include "game/targets/TargetTypes.h"

namespace game
{

namespace
{
// The tags for which PlayerManager needs a broken form: three go through BreakObstacle, the coin
// through BrokenFormOf. A tag newly handled that way there has to be added here too.
bool IsBrokenByBall(const std::string& tag)
{
    return tag == "RedButton" || tag == "GlassObstacle" || tag == "CrateObstacle" || tag == "Coin";
}

bool HasTrigger(const engine::SceneObject& o)
{
    // An object may carry several colliders, and one trigger among them is enough. PlayerManager
    // collects coins in OnTriggerEnter, hence the rule.
    for (auto& c : o.GetComponents())
        if (auto* col = dynamic_cast<engine::Collider2D*>(c.get()); col && col->IsTrigger())
            return true;
    return false;
}

void CheckBreakable(const engine::SceneObject& o, const std::string& at, std::vector<std::string>& errors)
{
    bool hasForm = o.transform.GetChildCount() > 0;
    if (IsBrokenByBall(o.tag) && !hasForm)
        errors.push_back(at + "is tagged \"" + o.tag +
                         "\" and needs its broken form (or pick-up effect) as first child");
    if (o.tag == "Coin" && (!o.GetComponent<engine::SpriteRenderer>() || !HasTrigger(o)))
        errors.push_back(at + "is a coin and needs a sprite renderer and a trigger collider");
    auto* impact = o.GetComponent<ImpactForce>();
    if (!impact)
        return;
    // Tags from IsBrokenByBall had a missing form reported above; leaving them out here avoids two
    // errors for one missing child.
    if (!hasForm && !IsBrokenByBall(o.tag))
        errors.push_back(at + "has ImpactForce and needs its broken form as first child");
    // A bottle is tested for its physics parts and not for a cracked sprite. Other objects need
    // that sprite only when breakforce is above 0.
    if (o.tag == "Bottle")
    {
        bool collider = o.GetComponent<engine::BoxCollider2D>() || o.GetComponent<engine::CircleCollider2D>();
        if (!o.GetComponent<engine::SpriteRenderer>() || !o.GetComponent<engine::Rigidbody2D>() || !collider)
            errors.push_back(at + "is a breakable bottle and needs a sprite renderer, a rigid body and a box "
                                  "or circle collider");
    }
    else if (impact->breakforce > 0 && (impact->broken.empty() || !o.GetComponent<engine::SpriteRenderer>()))
        errors.push_back(
            at + "is a breakable obstacle and needs a sprite renderer and a cracked sprite in broken");
}

void CheckTargets(engine::Scene& scene, const std::string& sceneName, std::vector<std::string>& errors)
{
    // A template checked on its own has no scene around it: its texts are checked where it is used.
    bool inScene = sceneName.rfind("template:", 0) != 0;
    for (auto& o : scene.GetObjects())
    {
        std::string at = "'" + o->GetPath() + "' ";
        CheckBreakable(*o, at, errors);
        if (auto* pm = o->GetComponent<PlayerManager>(); pm && pm->a.empty())
            errors.push_back(at + "PlayerManager needs at least one bottle-hit sound in a");
        if (auto* bs = o->GetComponent<BottleBreakingSound>(); bs && bs->a.empty())
            errors.push_back(at + "BottleBreakingSound needs at least one sound in a");
        if (o->GetComponent<BreakableBottleActive>() && !o->GetComponent<BottleController>())
            errors.push_back(at + "BreakableBottleActive needs a BottleController beside it");
        if (auto* bc = o->GetComponent<BottleCounter>())
        {
            // The size test guards the indexing: with two shards `set` starts false and the loop
            // body never runs. Shards after the third are not looked at.
            bool set = bc->shards.size() >= 3;
            for (size_t i = 0; set && i < 3; ++i)
                set = bc->shards[i].IsSet();
            if (!set)
                errors.push_back(at + "BottleCounter needs three shard templates");
            if (inScene && !bc->bottlesLeft)
                errors.push_back(at + "BottleCounter needs its bottlesLeft text");
        }
        // The type name comes from the component itself, so the message tells apart the classes
        // sharing this base.
        if (auto* cc = o->GetComponent<ChapterBottleCounter>(); cc && inScene && !cc->bottlesLeft)
            errors.push_back(at + cc->GetTypeName() + " needs its bottlesLeft text");
    }
}
} // namespace

void AddTargetContentChecks()
{
    engine::AddContentCheck("targets", CheckTargets);
}

} // namespace game
