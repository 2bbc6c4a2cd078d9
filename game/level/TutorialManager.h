#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Routine.h"

namespace game
{

class GameManager;

/// Shows the hand that demonstrates aiming: at once on the main chapter's first level, otherwise
/// only when the player has not touched the controls within 3 s. The first touch hides it. While
/// the level's opening look runs (LevelOverview) the hand waits, and its 3 s count from the look's end.
class TutorialManager : public engine::Behaviour
{
public:
    static constexpr float kWaitSeconds = 3.0f; ///< game time before the hand comes on other levels

    engine::Ref<engine::SceneObject> hand;      ///< the hand demonstration; off when the scene loads
    engine::Ref<GameManager> gameManagerObject; ///< content reference; no code reads it
    static bool touched;                        ///< the player touched the controls in this level
    int level = 0;                              ///< the main chapter's saved "Level"

    /// Clears touched, reads "Level"; shows the hand on 0, else waits 3 s and shows it if untouched.
    void OnStart() override;
    /// Marks the controls as touched and hides the hand.
    void Touched();

private:
    void StartHand();
    engine::Routine AfterTheLook();
    engine::Routine ShowHandUnlessTouched();
};

} // namespace game
