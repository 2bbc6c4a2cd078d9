// The multi-ball split: while the main chapter's saved level is 85 to 99, holding the pointer
// down while the ball flies replaces it by three balls, one with its velocity and one each 8
// units per second steeper and flatter. They leave play 3 s later. Only a ball kind with a split
// template splits: past the last main level the redraw can land on 85 to 99 with another kind.
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/core/Scene.h"
#include "engine/input/InputSystem.h"
#include "engine/core/SceneHost.h"
#include "game/progress/PlayerPrefManager.h"
#include "game/slingshot/ProjectileController.h"

namespace game
{

namespace
{
bool PointerHeld(const engine::Scene& scene)
{
    return scene.GetInput().IsHeld();
}

/// A clone of the split ball at `at`, thrown with `velocity`; none (and a log line) without a template.
engine::SceneObject* Throw(const engine::Scene& scene, const engine::TemplateRef& ball, engine::Vec3 at,
                           engine::Vec2 velocity)
{
    engine::SceneObject* clone = scene.GetHost().Instantiate(ball.name, at, 0.0f);
    if (!clone)
        return nullptr;
    if (auto* body = clone->GetComponent<engine::Rigidbody2D>())
        body->SetVelocity(velocity);
    else
        engine::Log::Line("split ball '" + ball.name + "' has no Rigidbody2D; it does not move");
    return clone;
}

void Deactivate(const ProjectileController::ObjectRef& ref)
{
    if (engine::SceneObject* o = ref.Get())
        o->SetActive(false);
}
} // namespace

void ProjectileController::SplitTrigger()
{
    // A held pointer, not a fresh press: a touch still down when the ball leaves splits it at once.
    if (!BallReleased || !PointerHeld(GetScene()))
        return;
    // The kind chosen at start-up decides: without a split template there is no split, and the
    // ball flies on (a split of nothing would take the shot away).
    if (!extraBall.IsSet())
        return;
    int mainLevel = PlayerPrefManager::GetLevel(); // the main chapter's, whatever chapter is played
    if (mainLevel < 85 || mainLevel > 99)
        return;
    if (engine::AudioSource* source = s.Get(); source && SplitBallsSound.IsSet())
        source->PlayOneShot(SplitBallsSound, 5.0f);
    Tapped = true;
    engine::Log::Line("hacker");
    Invoke("SpawnBalls", 0.0f);
}

void ProjectileController::SpawnBalls()
{
    if (engine::AudioSource* source = s.Get())
    {
        source->SetPriority(0);
        if (SplitBallsSound.IsSet())
            source->PlayOneShot(SplitBallsSound, 5.0f);
    }
    auto* circle = GetSceneObject()->GetComponent<engine::CircleCollider2D>();
    if (circle)
        circle->SetEnabled(false);
    engine::Vec2 v = rb ? rb->GetVelocity() : engine::Vec2{};
    engine::Vec3 at = GetTransform().GetPosition();
    newBall = Throw(GetScene(), extraBall, at, {v.x, v.y + 8.0f});
    if (!newBall)
    {
        // No such template (one log line): the ball keeps flying rather than vanish with the
        // shot, and is not tried again.
        if (circle)
            circle->SetEnabled(true);
        BallReleased = false;
        Tapped = false;
        return;
    }
    newBall1 = Throw(GetScene(), extraBall, at, {v.x, v.y});
    newBall2 = Throw(GetScene(), extraBall, at, {v.x, v.y - 8.0f});
    BallReleased = false;
    CollisionsInfo = true;
    Invoke("DestroyingMulti", 3.0f);
    GetSceneObject()->SetActive(false);
}

void ProjectileController::DestroyingMulti()
{
    // Switched off, not destroyed: every split leaves three inactive balls in the scene.
    Deactivate(newBall);
    Deactivate(newBall1);
    Deactivate(newBall2);
    Tapped = false;
}

void ProjectileController::TapToReleaseMultiBalls()
{
    if (PointerHeld(GetScene()))
        Invoke("SpawnBalls", 0.0f);
}

} // namespace game
