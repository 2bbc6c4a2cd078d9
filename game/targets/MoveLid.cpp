/*
 * Slides a lid towards its target while the shared red-button flag is up, and lowers that flag
 * through a call scheduled two seconds ahead.
 */
#include "game/targets/MoveLid.h"
#include "engine/core/Scene.h"
#include "engine/time/Clock.h"
#include "game/targets/FlagTrace.h"
#include "game/targets/PlayerManager.h"

namespace game
{

void MoveLid::OnStart()
{
    position = GetTransform().GetPosition().XY();
}

void MoveLid::OnUpdate()
{
    if (!PlayerManager::isRedButtonHitted)
        return;
    if (engine::SceneObject* hint = Tap.Get())
        hint->SetActive(false);
    float step = speed * GetScene().GetClock().DeltaTime();
    engine::Vec2 p = MoveTowards(GetTransform().GetPosition().XY(), target, step);
    GetTransform().SetPosition({p.x, p.y, 0.0f});
    Invoke("FalseHitBool", 2.0f);
}

void MoveLid::FalseHitBool()
{
    SetTracedFlag(PlayerManager::isRedButtonHitted, "isRedButtonHitted", false);
}

engine::Vec2 MoveLid::MoveTowards(engine::Vec2 from, engine::Vec2 to, float maxStep)
{
    engine::Vec2 d = to - from;
    float distance = d.Length();
    // The zero test keeps the division below from being 0/0. With 1.5 units left and maxStep 2 the
    // lid lands exactly on `to` instead of passing it.
    if (distance == 0.0f || (maxStep >= 0.0f && distance <= maxStep))
        return to;
    return from + d * (maxStep / distance);
}

} // namespace game
