#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include <vector>

namespace engine
{
class Text;
}

namespace game
{

/// The sandbox scene's start-up: switches on the main-chapter level saved under "Level" and
/// shows its number. The sandbox never writes the saved level.
class TestLevelLoader : public engine::Behaviour
{
public:
    std::vector<engine::Ref<engine::SceneObject>> levels; ///< the main chapter's level objects
    engine::Ref<engine::Text> levelText;
    int level = 0; ///< the index being played

    void OnCreate() override;

    /// Loads the sandbox scene again (a fresh ball and level).
    void Reload();

    /// The level index to play for a saved index among `count` levels: the saved one clamped into
    /// 0 .. count - 1 (0 when there are none).
    static int PickLevel(int saved, int count);
};

} // namespace game
