#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace game
{

/// A lid that a red button slides away. Every lid moves while PlayerManager::isRedButtonHitted is
/// set; each frame of movement schedules a clear of the flag 2 s later, so the lids stop on the
/// first of those clears, 2 s after the press (short of the target if it is farther).
class MoveLid : public engine::Behaviour
{
public:
    float speed = 0.0f;                   ///< world units per second
    engine::Vec2 target;                  ///< the world point the lid slides to
    engine::Vec2 position;                ///< the lid's world point before the first frame
    engine::Ref<engine::SceneObject> Tap; ///< a hint, hidden once the lid moves; may be none

    /// Records position.
    void OnStart() override;
    /// While the flag is set: hides Tap, steps towards target by speed x the frame's duration (the
    /// lid's z becomes 0) and schedules FalseHitBool 2 s later.
    void OnUpdate() override;
    /// Clears PlayerManager::isRedButtonHitted.
    void FalseHitBool();

    /// `from` moved towards `to` by at most `maxStep`, landing on `to` when it is that close.
    static engine::Vec2 MoveTowards(engine::Vec2 from, engine::Vec2 to, float maxStep);
};

} // namespace game
