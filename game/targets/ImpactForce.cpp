/*
 * Adds up contact speeds and breaks the object once the sum reaches its threshold. OnContactBegin
 * chooses by tag: obstacles crack and then go to BreakObstacle, bottles go to BreakBottle. Both
 * retag the object "Awin" and schedule its destruction, and for bottles that delayed call also
 * lowers the static counts that the chapter counters watch.
 */
#include "game/targets/ImpactForce.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/core/Scene.h"
#include "game/progress/PlayerPrefManager.h"
#include "game/targets/BrokenForm.h"
#include "game/targets/ChapterBottleCounters.h"
#include <cmath>

namespace game
{

void ImpactForce::OnContactBegin(const engine::Collision2D& collision)
{
    engine::Vec2 v = collision.relativeVelocity;
    impactVelocity = {v.x, v.y, 0.0f};
    magnitude += std::sqrt(v.x * v.x + v.y * v.y);
    const std::string& tag = GetSceneObject()->tag;
    // "Awin" matches neither branch, so an object that is already broken cannot break twice while
    // it waits to be destroyed.
    if (tag != "Bottle" && tag != "Awin")
    {
        // With the default breakforce of 0 the first contact breaks the object; with 7, contacts
        // of 3 and 4 do it on the second.
        if (magnitude >= static_cast<float>(breakforce))
            BreakObstacle();
        else if (magnitude > static_cast<float>(breakforce / 2)) // integer half: 7 cracks above 3
        {
            auto* sprite = GetSceneObject()->GetComponent<engine::SpriteRenderer>();
            if (sprite && !broken.empty())
                sprite->sprite = broken[0];
            else if (!m_reportedNoCrack)
            {
                m_reportedNoCrack = true;
                engine::Log::Line("ImpactForce: '" + GetSceneObject()->GetPath() +
                                  "' has no sprite renderer or cracked sprite; it does not crack");
            }
        }
    }
    else if (tag == "Bottle")
    {
        std::string chapter = PlayerPrefManager::GetCurrentActiveChapter();
        // In the main chapter a bottle is counted when it lands, never broken here.
        if ((chapter == "Breakable" || chapter == "Chrismas") && magnitude >= static_cast<float>(breakforce))
            BreakBottle();
    }
}

void ImpactForce::BreakObstacle()
{
    engine::SceneObject& self = *GetSceneObject();
    if (engine::SceneObject* form = BrokenFormOf(self, "ImpactForce"))
    {
        // Detached so that the form outlives the obstacle, which is deactivated now and destroyed
        // later.
        form->transform.SetParent(nullptr, true);
        form->SetActive(true);
    }
    self.SetActive(false);
    self.tag = "Awin";
    // A scheduled call still runs on the deactivated object.
    Invoke("DestroyBreakable", 1.0f);
}

// Here the broken form stays a child, so the bottle cannot simply be deactivated; its sprite,
// collider and body are put out of action one by one instead.
void ImpactForce::BreakBottle()
{
    engine::SceneObject& self = *GetSceneObject();
    self.tag = "Awin";
    if (engine::SceneObject* form = BrokenFormOf(self, "ImpactForce"))
        form->SetActive(true);
    if (auto* sprite = self.GetComponent<engine::SpriteRenderer>())
        sprite->SetEnabled(false);
    // Only one collider is switched off: the circle is looked for only when there is no box.
    if (auto* box = self.GetComponent<engine::BoxCollider2D>())
        box->SetEnabled(false);
    else if (auto* circle = self.GetComponent<engine::CircleCollider2D>())
        circle->SetEnabled(false);
    // Static, so the bottle and the form under it stay where they broke until removal.
    if (auto* body = self.GetComponent<engine::Rigidbody2D>())
        body->SetBodyType(engine::Rigidbody2D::BodyType::Static);
    Invoke("DestroyBreakableBottle", 1.5f);
}

void ImpactForce::DestroyBreakable()
{
    GetScene().Destroy(GetSceneObject());
}

void ImpactForce::DestroyBreakableBottle()
{
    // Both chapters' counts fall whichever chapter is played; a chapter's counter resets its own
    // count when one of its levels starts.
    BreakableBottleCounter::countBottles -= 1;
    ChrismasBottleCounter::countBottles -= 1;
    GetScene().Destroy(GetSceneObject());
}

} // namespace game
