#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace game
{

/// The level picker of the test scene: a control passes the level index to play.
class TestMenu : public engine::Behaviour
{
public:
    engine::Ref<engine::SceneObject> Loading; ///< the loading indicator, switched on while "Test" loads

    /// Shows Loading, saves `level` as "Level" unchanged, logs "Level<n>", reports "<n> Level" and
    /// loads the scene "Test".
    void SelectLevel(int level);
};

} // namespace game
