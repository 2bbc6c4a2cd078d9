// The turns of a level: each shot is noticed in the frame step and the next ball comes 4 s later.
#include "engine/runtime/Engine.h"
#include "game/level/CameraFollow.h"
#include "game/level/GameManager.h"
#include "game/progress/PlayerPrefManager.h"
#include "game/slingshot/ProjectileController.h"

namespace game
{

namespace
{
engine::SceneObject* At(std::vector<GameManager::ObjectRef>& list, int i)
{
    return i >= 0 && i < static_cast<int>(list.size()) ? list[static_cast<size_t>(i)].Get() : nullptr;
}

void Switch(engine::SceneObject* o, bool on)
{
    if (o)
        o->SetActive(on);
}
} // namespace

void GameManager::OnUpdate()
{
    // A shot: the touch control hides while the ball flies, the next ball is due in 4 s. The loss
    // and the win are noticed after this, in the same frame.
    if (ProjectileController::isReleased)
    {
        Switch(touchButtton.Get(), false);
        Invoke("ReNew", 4.0f);
        ProjectileController::isReleased = false;
    }
}

void GameManager::ReNew()
{
    // The ball just shot leaves play wherever it is, still moving or not.
    Switch(At(balls, ballCounter), false);
    ++ballCounter;
    if (ballCounter < howManyBallsAreGiven)
    {
        Switch(At(ballsUi, ballCounter), false);
        engine::SceneObject* next = At(balls, ballCounter);
        Switch(next, true);
        if (CameraFollow* follow = cameraFollowScript.Get())
            follow->Player = next;
        resetCamera = true;
    }
    else if (PlayerPrefManager::GetLevel() >= 85)
        Invoke("MultiGameOver", 2.0f); // read from the main chapter whatever chapter is played
    else
        isGameOver = true;
    Switch(touchButtton.Get(), true);
}

void GameManager::MultiGameOver()
{
    isGameOver = true;
}

} // namespace game
