#pragma once
#include "engine/core/Behaviour.h"

namespace game
{

/// Sits on the loading overlay's root: each time it is enabled (right after the overlay is
/// cloned too) it waits the controller's `delay_in_ADs` and destroys its own object.
class Loadingadsoff : public engine::Behaviour
{
public:
    void OnEnable() override;

private:
    engine::Routine adsoff();
};

} // namespace game
