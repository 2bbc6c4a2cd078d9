#include "game/slingshot/Trajectory.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/core/SceneHost.h"
#include "game/progress/PlayerPrefManager.h"

namespace game
{

void Trajectory::OnStart()
{
    // The count is fixed for the scene: an upgrade bought later shows from the next level on.
    dotsNumber = PlayerPrefManager::GetSlingShotUgrade() + 7;
    Hide();
    MakeDots();
}

void Trajectory::MakeDots()
{
    dotList.assign(static_cast<size_t>(dotsNumber > 0 ? dotsNumber : 0), nullptr);
    if (dotsNumber <= 0)
        return; // only a negative saved upgrade count gets here
    float scale = maxDotScale;
    float step = maxDotScale / static_cast<float>(dotsNumber);
    for (int i = 0; i < dotsNumber; ++i)
    {
        // Every dot is given its own scale below, so the template's scale never shows.
        engine::SceneObject* dot = GetScene().GetHost().Instantiate(dotPrefab.name, {}, 0.0f);
        dotList[static_cast<size_t>(i)] = dot;
        if (!dot)
            continue;
        if (engine::SceneObject* parent = dotsParent.Get())
            dot->transform.SetParent(&parent->transform, true);
        dot->transform.localScale = {scale, scale, 1.0f};
        // The last scale reached may lie up to one step below the minimum; later dots keep it.
        if (scale > minDotScale)
            scale -= step;
    }
}

void Trajectory::SHow()
{
    if (engine::SceneObject* parent = dotsParent.Get())
        parent->SetActive(true);
}

void Trajectory::Hide()
{
    if (engine::SceneObject* parent = dotsParent.Get())
        parent->SetActive(false);
}

void Trajectory::updateDots(engine::Vec3 ballPos, engine::Vec2 forceApplied)
{
    timeStamp = dotSpacing;
    for (int i = 0; i < dotsNumber && i < static_cast<int>(dotList.size()); ++i)
    {
        // Always bent towards -y, whatever the direction of the world's gravity.
        float g = GetScene().GetPhysics().GetGravity().Length();
        pos.x = ballPos.x + forceApplied.x * timeStamp;
        pos.y = ballPos.y + forceApplied.y * timeStamp - g * timeStamp * timeStamp / 2.0f;
        if (engine::SceneObject* dot = dotList[static_cast<size_t>(i)].Get())
            dot->transform.SetPosition({pos.x, pos.y, 0.0f});
        timeStamp += dotSpacing;
    }
}

std::vector<engine::Vec2> Trajectory::DotPositions() const
{
    std::vector<engine::Vec2> out;
    for (const auto& ref : dotList)
        if (engine::SceneObject* dot = ref.Get())
            out.push_back(dot->transform.GetPosition().XY());
    return out;
}

} // namespace game
