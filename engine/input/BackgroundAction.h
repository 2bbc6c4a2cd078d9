#pragma once
#include "engine/core/Component.h"
#include "engine/core/ListenerList.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

namespace engine
{

class Scene;

/// What happens when the app leaves the screen (another app in front, the window minimised) while
/// this object is active: its button is clicked, if a player could click it now (IsReachable), and
/// `onBackground` raised. A game's pause button carries one, so a level in play waits on its pause
/// panel; under a panel that covers the button, nothing is pressed. Every eligible action runs, in
/// scene order.
class BackgroundAction : public Component
{
public:
    Ref<Button> button;       ///< clicked as a player would click it; none: only the listeners
    ListenerList onBackground; ///< raised after the button's click

    /// Whether going to the background runs this action now.
    bool IsEligible(const Scene& scene) const;
    /// Clicks the button and raises onBackground.
    void Run();

    /// Runs every eligible action of `scene`, in scene order; returns how many ran.
    static int RunAll(Scene& scene);
};

} // namespace engine
