/*
 * Eases the main camera towards a target by a share of the remaining distance per frame. OnStart
 * records the camera's object and start position, which CameraZoom reads too. GameManager's static
 * flags steer the rest: isGameOver freezes the camera until OnStart runs again, and resetCamera
 * keeps the glide home going until ReSetCamera lowers it.
 */
#include "game/level/CameraFollow.h"
#include "engine/render/Camera.h"
#include "engine/core/Scene.h"
#include "engine/time/Clock.h"
#include "game/level/GameManager.h"
#include <algorithm>

namespace game
{

namespace
{
float Step(const engine::Scene& scene, float rate)
{
    // Capped at 1 so a long frame lands on the target instead of passing it: at rate 10, 0.05 s
    // covers half the distance and 0.1 s or more all of it.
    return std::clamp(scene.GetClock().DeltaTime() * rate, 0.0f, 1.0f);
}

float DistanceSquared(engine::Vec3 a, engine::Vec3 b)
{
    engine::Vec3 d = a - b;
    return d.x * d.x + d.y * d.y + d.z * d.z;
}
} // namespace

void CameraFollow::OnStart()
{
    engine::Camera* camera = engine::Camera::Main(GetScene());
    CamTransform = camera ? camera->GetSceneObject() : nullptr;
    if (CamTransform)
        camPositionInStart = CamTransform->transform.GetPosition();
    End = 1;
}

void CameraFollow::OnLateUpdate()
{
    if (GameManager::isGameOver)
    {
        End = 0;
        return;
    }
    if (End != 1 || !CamTransform)
        return;
    if (Player)
    {
        float x = Player->transform.GetPosition().x;
        if (x >= kWindowLeft && x <= kWindowRight)
        {
            engine::Vec3 cam = CamTransform->transform.GetPosition();
            cam.x += (x + kLead - cam.x) * Step(GetScene(), followspeed);
            CamTransform->transform.SetPosition(cam);
        }
    }
    if (GameManager::resetCamera)
        ReSetCamera();
}

void CameraFollow::ReSetCamera()
{
    if (!CamTransform)
        return;
    engine::Vec3 cam = CamTransform->transform.GetPosition();
    if (DistanceSquared(cam, camPositionInStart) >= kAtStart)
    {
        cam = cam + (camPositionInStart - cam) * Step(GetScene(), kGlideRate);
        CamTransform->transform.SetPosition(cam);
    }
    // Checked after the move, so the flag falls in the frame of arrival, or at once if the camera
    // never left.
    if (DistanceSquared(cam, camPositionInStart) < kAtStart)
        GameManager::resetCamera = false;
}

} // namespace game
