#pragma once
#include "engine/core/Math.h"
#include "engine/input/InputSystem.h"
#include <cstdint>
#include <functional>
#include <vector>

namespace engine
{

/// Turns the fingers on a touch screen into the one pointer and the pinch. The first finger down
/// is the pointer until it lifts. A second finger makes the two a pinch: the pointer's press is
/// called off (Cancel: no release, no click, so a pull in progress shoots nothing) and every move
/// of either finger asks for the zoom of the change of their distance. After a pinch no finger is
/// the pointer until all have lifted; a third finger is only counted.
class TouchFingers
{
public:
    using Sink = std::function<void(const InputSystem::PointerEvent&)>;

    /// Finger `id` went down at `at` (logical-screen pixels).
    void Down(int64_t id, Vec2 at, const Sink& out);
    /// Finger `id` moved to `at`.
    void Move(int64_t id, Vec2 at, const Sink& out);
    /// Finger `id` lifted at `at`.
    void Up(int64_t id, Vec2 at, const Sink& out);
    /// Every finger is gone without a word (the app left the screen, the screen turned): the next
    /// touch starts afresh.
    void Forget();
    /// Whether a finger is down (the mouse then means nothing).
    bool AnyDown() const { return !m_fingers.empty(); }

private:
    struct Finger
    {
        int64_t id;
        Vec2 at;
    };
    Finger* Find(int64_t id);
    float PinchDistance() const;
    std::vector<Finger> m_fingers;
    bool m_pointer = false; ///< the first finger is the pointer
    int64_t m_pointerId = 0;
    bool m_pinch = false; ///< the first two fingers pinch
    int64_t m_pinchIds[2] = {0, 0};
    float m_pinchDistance = 0.0f;
};

} // namespace engine
