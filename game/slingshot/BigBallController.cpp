/*
 * Plays a knock when the ball touches a plank. OnStart gets the audio source and the level's clip
 * ready, and each contact plays that clip through the source.
 */
#include "game/slingshot/BigBallController.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/physics/Collision2D.h"
#include "engine/core/Scene.h"
#include "game/level/GameManager.h"

namespace game
{

void BigBallController::OnStart()
{
    engine::SceneObject& self = *GetSceneObject();
    gameManagerScript = GetScene().FindObjectOfType<GameManager>();
    audioSource = self.GetComponent<engine::AudioSource>();
    if (!audioSource)
    {
        auto* added = self.AddComponent<engine::AudioSource>("AudioSource");
        added->playOnAwake = false;
        audioSource = added;
    }
    // The level's clip replaces the ball's own even when it is unset, and the ball is then silent.
    if (GameManager* gm = gameManagerScript.Get())
        woodHitSound = gm->bigBallHitGroundSound;
    else
        engine::Log::Line("BigBallController on '" + self.GetPath() +
                          "' finds no GameManager; its own sound stays");
}

void BigBallController::OnContactBegin(const engine::Collision2D& collision)
{
    // The object is tested first because a contact may carry none.
    if (!collision.gameObject || collision.gameObject->tag != "Plank")
        return;
    if (engine::AudioSource* source = audioSource.Get(); source && woodHitSound.IsSet())
        source->PlayOneShot(woodHitSound, 1.0f);
}

} // namespace game
