// What the trace shows of a shot: the preview as it stood when the ball was let go ("aim") and the
// ball's path for as long as the preview reaches ("flight"), so that the two can be compared.
#include "engine/core/Trace.h"
#include "engine/time/Clock.h"
#include "game/slingshot/ProjectileController.h"
#include "game/slingshot/Trajectory.h"

namespace game
{

void ProjectileController::TraceAim() const
{
    if (!engine::Trace::Get().IsOpen())
        return;
    engine::Vec3 b = GetTransform().GetPosition();
    nlohmann::json dots = nlohmann::json::array();
    float spacing = 0.0f;
    if (const Trajectory* preview = trajectoryNew.Get())
    {
        spacing = preview->dotSpacing;
        for (engine::Vec2 p : preview->DotPositions())
            dots.push_back({p.x, p.y});
    }
    engine::Trace::Get().Event("aim", {{"x", b.x}, {"y", b.y}, {"spacing", spacing}, {"dots", dots}});
}

void ProjectileController::TraceFlight()
{
    if (m_flightSteps < 0 || !engine::Trace::Get().IsOpen())
        return;
    const Trajectory* preview = trajectoryNew.Get();
    // As far as the preview reaches, and one dot further for a ball that lags it a little.
    float reach = preview ? preview->dotSpacing * static_cast<float>(preview->dotsNumber + 1) : 0.0f;
    float since = static_cast<float>(m_flightSteps) * engine::Clock::kFixedStep;
    if (since > reach + 1e-4f)
    {
        m_flightSteps = -1;
        return;
    }
    // Called before this step runs: the pose is the one after `m_flightSteps` steps.
    engine::Vec3 b = GetTransform().GetPosition();
    engine::Trace::Get().Event("flight", {{"s", since}, {"x", b.x}, {"y", b.y}});
    ++m_flightSteps;
}

} // namespace game
