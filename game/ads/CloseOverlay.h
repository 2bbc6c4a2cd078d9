#pragma once
#include "engine/core/Component.h"

namespace game
{

/// The close control's target on an ad overlay's root (no internet, no video, reward given):
/// closing destroys the overlay, so that the controller's field counts as none and the next
/// need clones a new one. (Hiding it would leave a live overlay that is never shown again.)
class CloseOverlay : public engine::Component
{
public:
    /// Destroys this object (the overlay) at the end of the frame.
    void Close();
};

} // namespace game
