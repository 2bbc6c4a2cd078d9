#pragma once
#include "engine/core/Component.h"

namespace engine
{

/// Lets controls switch the object it sits on: a button's onClick can show or hide a panel that
/// carries one (bindings reach it while the panel is off).
class ActiveToggle : public Component
{
public:
    /// Switches the own object on.
    void Show();
    /// Switches the own object off.
    void Hide();
    /// Switches the own object on when it is off, and off when it is on.
    void Toggle();
};

} // namespace engine
