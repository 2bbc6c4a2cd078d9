#pragma once
#include "engine/core/Math.h"
#include <vector>

namespace engine
{

class Scene;

/// The primary pointer (mouse or touch): events queued by the platform loop or a script are
/// applied at the start of the next frame, in order.
class InputSystem
{
public:
    enum class Kind
    {
        Press,
        Move,
        Release
    };
    struct PointerEvent
    {
        Kind kind;
        Vec2 screen; ///< pixels of the game's logical screen, origin top-left, y down
    };
    void Queue(PointerEvent e) { m_queue.push_back(e); }
    /// Applies the queued events: pointer state, then press/release over UI controls and colliders.
    void Dispatch(Scene& scene);
    bool IsHeld() const { return m_held; }
    Vec2 GetPosition() const { return m_position; }

private:
    std::vector<PointerEvent> m_queue;
    bool m_held = false;
    Vec2 m_position;
};

} // namespace engine
