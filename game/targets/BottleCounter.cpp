/*
 * Keeps the level's bottle count and the label that shows it, and declares the win. OnStart counts
 * the tagged bottles; after that each contact with one goes through TakeBottle, which swaps in the
 * shards, lowers the count and tests for 0. Cleanup runs in DestroyBottle routines, so the contact
 * handler does not wait for it.
 */
#include "game/targets/BottleCounter.h"
#include "engine/core/Log.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneHost.h"
#include "engine/ui/Text.h"
#include "game/level/GameManager.h"
#include "game/targets/ClearedLevels.h"
#include "game/targets/FlagTrace.h"

namespace game
{

size_t BottleCounter::ShardIndexForMass(float mass)
{
    // The mass is the bottle's shard style, so the comparison is exact on purpose.
    if (mass == 1.0f)
        return 0;
    if (mass == 1.01f || mass == 2.0f)
        return 1;
    // Also the result for a bottle without a body, whose mass TakeBottle passes as 0.
    return 2;
}

void BottleCounter::ShowCount()
{
    if (engine::Text* text = bottlesLeft.Get())
        text->SetText(std::to_string(countBottles));
}

void BottleCounter::OnStart()
{
    countBottles = static_cast<int>(GetScene().FindAllWithTag("Bottle").size());
    ShowCount();
}

void BottleCounter::OnContactBegin(const engine::Collision2D& collision)
{
    engine::SceneObject* other = collision.gameObject;
    if (!other)
        return;
    if (other->tag == "Bottle")
        TakeBottle(*other);
    // TakeBottle has retagged a taken bottle to "Awin" by now, so neither of these tests matches
    // it as well.
    if (other->tag == "EnemyBottle")
        StartRoutine(DestroyBottle(other));
    if (other->tag == "Chain")
        StartRoutine(DestroyBottle(other));
}

void BottleCounter::TakeBottle(engine::SceneObject& bottle)
{
    // "Awin" and the deactivation make sure a bottle is counted once.
    bottle.tag = "Awin";
    bottle.SetActive(false);
    auto* body = bottle.GetComponent<engine::Rigidbody2D>();
    float mass = body ? body->GetMass() : 0.0f;
    engine::Vec2 velocity = body ? body->GetVelocity() : engine::Vec2{};
    size_t index = ShardIndexForMass(mass);
    engine::SceneObject* clone = nullptr;
    if (index < shards.size() && shards[index].IsSet())
        clone = GetScene().GetHost().Instantiate(shards[index].name, bottle.transform.GetPosition(),
                                                      bottle.transform.GetRotation());
    else
        engine::Log::Line("BottleCounter on '" + GetSceneObject()->GetPath() + "' has no shards entry " +
                          std::to_string(index) + "; the bottle vanishes whole");
    // The clone's root gets no velocity; only its direct children with a body do, so the pieces
    // fly on together.
    if (clone)
        for (engine::Transform* child : clone->transform.GetChildren())
            if (auto* piece = child->GetOwner()->GetComponent<engine::Rigidbody2D>())
                piece->SetVelocity(velocity);
    countBottles -= 1;
    ShowCount();
    StartRoutine(DestroyBottle(&bottle));
    if (clone)
        StartRoutine(DestroyBottle(clone));
    // Tested only after a bottle is taken, so a level that starts with no bottles is not won from
    // here.
    if (countBottles == 0)
    {
        SetTracedFlag(GameManager::isGameCompleted, "isGameCompleted", true);
        RaiseClearedLevels(Chapter::Main);
    }
}

engine::Routine BottleCounter::DestroyBottle(engine::Ref<engine::SceneObject> target)
{
    co_await engine::WaitSeconds{2.0f};
    // The target may have been destroyed during the wait, so the reference is resolved only now.
    if (engine::SceneObject* o = target.Get())
        o->SetActive(false);
}

} // namespace game
