/*
 * Turns a ball's contacts into sounds, broken obstacles and raised flags. OnStart clears the
 * static flags and this ball's counts, and OnContactBegin then compares the other object's tag
 * with each rule in turn. The flags are shared by all instances and only announce a hit: the
 * behaviours that react to them read them in their own frame steps.
 */
#include "game/targets/PlayerManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collision2D.h"
#include "engine/device/Device.h"
#include "game/level/GameManager.h"
#include "game/slingshot/ProjectileController.h"
#include "game/targets/BrokenForm.h"
#include "game/targets/FlagTrace.h"

namespace game
{

bool PlayerManager::isHitted = false;
bool PlayerManager::isTntTriggered = false;
bool PlayerManager::isRedButtonHitted = false;
bool PlayerManager::isGrounded = false;

void PlayerManager::OnStart()
{
    HittedWood = false;
    tap = GetSceneObject()->GetComponent<ProjectileController>();
    // Bringing the next ball into play clears whatever the last one raised.
    SetTracedFlag(isGrounded, "isGrounded", false);
    SetTracedFlag(isHitted, "isHitted", false);
    SetTracedFlag(isTntTriggered, "isTntTriggered", false);
    SetTracedFlag(isRedButtonHitted, "isRedButtonHitted", false);
    // At 1 the ground rule is armed, as is the bottle rule through secondCounter; the first match
    // of each drops its counter to 0.
    counter = 1;
    crateCounter = 0;
    secondCounter = 1;
    s = GetSceneObject()->GetComponent<engine::AudioSource>();
}

void PlayerManager::PlayOnce(const engine::ClipRef& clip)
{
    // No audio source or an unset clip means silence, so the contact rules need not test for
    // either.
    if (engine::AudioSource* source = s.Get(); source && clip.IsSet())
        source->PlayOneShot(clip, 1.0f);
}

void PlayerManager::OnContactBegin(const engine::Collision2D& collision)
{
    engine::SceneObject* other = collision.gameObject;
    if (!other)
        return;
    engine::SceneObject& self = *GetSceneObject();
    // Every rule is tried, in this order, each reading the tag afresh: no rule ends the list, not
    // even the TNT rule that takes the ball out of play.
    if (self.tag == "Player")
    {
        tap = self.GetComponent<ProjectileController>();
        if (ProjectileController* launcher = tap.Get())
            launcher->CollisionsInfo = false;
    }
    if (other->tag == "Ground" && counter == 1)
    {
        SetTracedFlag(isGrounded, "isGrounded", true);
        counter = 0;
    }
    if (other->tag == "Bottle" && secondCounter == 1)
    {
        // An empty list must not reach the random index below. The rule is used up either way,
        // since secondCounter drops to 0 after both branches.
        if (a.empty())
            engine::Log::Line("PlayerManager on '" + self.GetPath() + "' has no bottle-hit sounds; no sound");
        else
            PlayOnce(a[static_cast<size_t>(
                GetScene().GetDevice().random.Range(0, static_cast<int>(a.size())))]);
        secondCounter = 0;
    }
    if (other->tag == "Chain")
    {
        PlayOnce(chainHitSound);
        SetTracedFlag(isHitted, "isHitted", true);
    }
    if (other->tag == "EnemyBottle")
    {
        PlayOnce(enemyHitSound);
        SetTracedFlag(GameManager::isGameOver, "isGameOver", true);
    }
    if (other->tag == "Tnt")
    {
        self.SetActive(false);
        // TntManager acts on this flag in its own OnUpdate, so the blast does not start inside the
        // contact callback.
        SetTracedFlag(isTntTriggered, "isTntTriggered", true);
    }
    if (other->tag == "RedButton")
    {
        PlayOnce(buttonHitSound);
        BreakObstacle(*other, "PlayerManager");
        SetTracedFlag(isRedButtonHitted, "isRedButtonHitted", true);
    }
    if (other->tag == "Wood")
    {
        PlayOnce(woodHitSound.IsSet() ? woodHitSound : crateObstacleHitSound);
        DeActivateWood(*other);
    }
    if (other->tag == "GlassObstacle")
    {
        PlayOnce(glassObstacleHitSound);
        BreakObstacle(*other, "PlayerManager");
    }
    if (other->tag == "CrateObstacle")
    {
        PlayOnce(crateObstacleHitSound);
        crateCounter += 1;
        // The count belongs to the ball: its second crate contact breaks whichever crate it is.
        if (crateCounter == 2)
        {
            BreakObstacle(*other, "PlayerManager");
            // Starting again from 0 makes contacts 2, 4 and 6 the breaking ones. Without the reset
            // the count would run past 2 and this ball would break no further crate.
            crateCounter = 0;
        }
    }
}

void PlayerManager::DeActivateWood(engine::SceneObject& wood)
{
    // Wood that belongs to no scene is left as it is, as there is nothing to hold the delayed
    // call.
    if (engine::Scene* scene = wood.GetScene())
        scene->DeactivateAfter(&wood, 2.0f);
}

} // namespace game
