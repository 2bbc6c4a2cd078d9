#pragma once
#include "engine/core/Behaviour.h"
#include <string>

namespace game
{

/// A control's way to another scene, for scenes without a manager that has one (the sandbox's
/// way back to the menu).
class SceneLink : public engine::Behaviour
{
public:
    std::string scene; ///< the scene Open loads

    /// Loads `scene`, replacing the running one; a name that is no scene logs one line instead.
    void Open();
};

} // namespace game
