#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include <vector>

namespace game
{

/// Marks the ball the player plays with on the ball page: the saved choice when the menu starts,
/// then each ball picked.
class BallChoiceMark : public engine::Behaviour
{
public:
    std::vector<engine::Ref<engine::SceneObject>> marks; ///< the mark of each ball, index = ball index

    /// Marks the saved "SelectedBall"; a saved value that is not a ball of the page marks ball 0,
    /// the ball the game then plays.
    void OnStart() override;
    /// Shows the mark of ball `index` alone; an index without a mark changes nothing.
    void Choose(int index);
};

} // namespace game
