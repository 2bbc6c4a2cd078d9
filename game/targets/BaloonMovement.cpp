#include "game/targets/BaloonMovement.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Scene.h"
#include "engine/time/Clock.h"
#include "game/level/GameManager.h"
#include "game/targets/FlagTrace.h"
#include <cmath>

namespace game
{

void BalloonMover::OnStart()
{
    stop = false;
}

void BalloonMover::LetGo()
{
    engine::Transform& t = GetTransform();
    if (engine::Transform* load = t.GetChild(1))
        load->SetParent(nullptr, true);
    else
        engine::Log::Line(GetTypeName() + ": '" + GetSceneObject()->GetPath() +
                          "' has no second child to let go of");
    stop = true;
    if (auto* source = GetSceneObject()->GetComponent<engine::AudioSource>(); source && letGoSound.IsSet())
        source->PlayOneShot(letGoSound, 1.0f);
    SetTracedFlag(GameManager::stopBaloon, "stopBaloon", false);
}

void BalloonMover::OnUpdate()
{
    if (GameManager::stopBaloon && !stop)
        LetGo();

    // Along the balloon's own axis as it is turned in the world (a tilted balloon rises aslant).
    engine::Transform& t = GetTransform();
    float step = speed * GetScene().GetClock().DeltaTime();
    float a = t.GetRotation() * engine::kDegToRad;
    engine::Vec3 axis = m_alongRight ? engine::Vec3{std::cos(a), std::sin(a), 0.0f}
                                     : engine::Vec3{-std::sin(a), std::cos(a), 0.0f};
    engine::Vec3 p = t.GetPosition() + axis * step;
    t.SetPosition(p);

    // The loss holds for every frame the balloon is past its limit; only its rise is traced.
    float reach = m_alongRight ? p.x : p.y;
    if (reach >= m_limit && !stop && !GameManager::isGameOver)
        SetTracedFlag(GameManager::isGameOver, "isGameOver", true);
}

} // namespace game
