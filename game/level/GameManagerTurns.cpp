// The turns of a level: each shot is noticed in the frame step and the next ball comes 4 s later;
// the loss and the win signals of the other behaviours become the level's outcome.
#include "engine/audio/AudioSource.h"
#include "engine/core/Scene.h"
#include "engine/ui/Text.h"
#include "game/level/CameraFollow.h"
#include "game/level/GameManager.h"
#include "game/progress/PlayerPrefManager.h"
#include "game/slingshot/ProjectileController.h"
#include "game/targets/FlagTrace.h"
#include <string>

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

void PlayOnce(engine::AudioSource* source, const engine::ClipRef& clip)
{
    if (source && clip.IsSet())
        source->PlayOneShot(clip, 1.0f);
}
} // namespace

void GameManager::OnUpdate()
{
    if (engine::Text* text = coinText.Get())
        text->SetText(std::to_string(coinCounter));
    // A shot: the touch control hides while the ball flies, the next ball is due in 4 s.
    if (ProjectileController::isReleased)
    {
        PlayOnce(audioSource.Get(), slingShotReleasedAudio);
        Switch(touchButtton.Get(), false);
        Invoke("ReNew", 4.0f);
        ProjectileController::isReleased = false;
    }
    // A loss is ignored once the win is registered (the flag then stays up); a win is ignored
    // once the loss is shown, but not while it is only pending, so both can act in one frame.
    if (isGameOver && !isLevelPassed)
    {
        Invoke("LevelFailed", 2.1f);
        SetTracedFlag(isGameOver, "isGameOver", false);
    }
    if (isGameCompleted && !isLevelFailed)
        RegisterWin();
}

void GameManager::RegisterWin()
{
    isLevelPassed = true;
    PlayOnce(audioSource.Get(), gameWinSound);
    // Banked now: leaving before the win panel keeps the coins (but writes no stars).
    m_coinsBanked = coinCounter;
    PlayerPrefManager::SetCoins(coinCounter);
    Switch(gameWinEffect.Get(), true);
    Invoke("LevelCompleted", 2.0f);
    SetTracedFlag(isGameCompleted, "isGameCompleted", false);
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
        SetTracedFlag(isGameOver, "isGameOver", true);
    Switch(touchButtton.Get(), true);
}

void GameManager::MultiGameOver()
{
    SetTracedFlag(isGameOver, "isGameOver", true);
}

void GameManager::TntExploded()
{
    PlayOnce(audioSource.Get(), explosionClip);
}

} // namespace game
