#pragma once
#include "engine/content/TemplateRef.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include <vector>

namespace game
{

/// The aiming preview: a row of shrinking dots along the ballistic path that the ball is expected
/// to fly. One per game scene; every ball's launcher shows, hides and feeds it.
class Trajectory : public engine::Behaviour
{
public:
    int dotsNumber = 0; ///< the saved slingshot upgrade count + 7, set before the first frame
    engine::Ref<engine::SceneObject> dotsParent; ///< shown and hidden as a whole
    engine::TemplateRef dotPrefab;               ///< one dot
    float dotSpacing = 0.1f;                     ///< seconds of predicted flight between neighbouring dots
    float minDotScale = 0.45f;                   ///< the dots stop shrinking at or below this scale
    float maxDotScale = 1.0f;                    ///< scale of the first dot
    std::vector<engine::Ref<engine::SceneObject>> dotList; ///< index 0 nearest the ball
    engine::Vec2 pos;                                      ///< working value: the dot being placed
    float timeStamp = 0.0f; ///< working value: predicted flight time of that dot

    /// Counts the dots from the saved upgrade, hides the preview and makes the dots.
    void OnStart() override;

    /// Shows every dot.
    void SHow();
    /// Hides every dot.
    void Hide();
    /// Places dot i at the ballistic position (i + 1) * dotSpacing seconds after leaving `ballPos`
    /// at `forceApplied` units per second, bent towards -y by the length of the world's gravity.
    void updateDots(engine::Vec3 ballPos, engine::Vec2 forceApplied);

    /// The dots' world positions, index 0 first (for the trace and tests).
    std::vector<engine::Vec2> DotPositions() const;

private:
    void MakeDots();
};

} // namespace game
