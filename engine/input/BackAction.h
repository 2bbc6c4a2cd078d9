#pragma once
#include "engine/core/Component.h"
#include "engine/core/ListenerList.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

namespace engine
{

class Scene;

/// What the Back key (Escape, a phone's Back) does while this object is active. On a Back press
/// the input system takes, of the active and enabled BackActions whose button (if set) a player
/// could click now (IsReachable), the one of highest `priority`, the later in scene order on a tie,
/// and runs it: its button is clicked, then `onBack` is raised. None eligible: nothing happens.
/// An action with neither a button nor listeners holds Back while it is active (a loading screen).
class BackAction : public Component
{
public:
    Ref<Button> button;   ///< clicked as a player would click it; none: only onBack
    ListenerList onBack;  ///< raised after the button's click
    int priority = 0;     ///< the highest eligible one wins

    /// Whether Back may pick this action now.
    bool IsEligible(const Scene& scene) const;
    /// Clicks the button and raises onBack.
    void Run();

    /// Runs the action Back picks in `scene` (traced as "back" with its object's path); returns it,
    /// or nullptr when none was eligible.
    static BackAction* RunBack(Scene& scene);
};

} // namespace engine
