#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace game
{

class GameManager;

/// Shows the multi-ball panel by itself on main-chapter level index 85, with the game frozen
/// while it is read, and offers its own pause and resume.
class MultiPanel : public engine::Behaviour
{
public:
    static constexpr int kPanelLevel = 85; ///< the saved "Level" on which the panel shows itself

    engine::Ref<engine::SceneObject> MultiBallPanel; ///< the panel that explains the split ball
    engine::Ref<GameManager> gm;                     ///< content reference; no code reads it

    /// Shows the panel (frozen) when the main chapter's saved "Level" is 85.
    void OnStart() override;
    /// Shows MultiBallPanel and sets the time scale to 0.
    void MultiBallPanle();
    /// Hides MultiBallPanel and sets the time scale to 1.
    void DeActivateMultiPanle();
    /// Sets the time scale to 0.
    void PauseGame();
    /// Sets the time scale to 1.
    void ResumeGame();
};

} // namespace game
