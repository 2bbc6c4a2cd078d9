#pragma once
#include "engine/core/Component.h"

namespace engine
{

/// A short message that shows itself for a while: Show switches its own object on (bindings reach
/// it while it is off) and it switches itself off once `seconds` of real time have passed, also
/// while the game's time is stopped. Showing it again while it is shown starts the time afresh.
class Notice : public Component
{
public:
    float seconds = 1.6f; ///< content setting

    void Show();
    void Hide();
    void OnUpdate() override;

    /// Real seconds left before it hides (0 while hidden).
    float Remaining() const { return m_remaining; }

private:
    float m_remaining = 0.0f;
};

} // namespace engine
