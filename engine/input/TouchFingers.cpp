/*
 * Reduces several touching fingers to one pointer or one pinch, sent to the sink as input events.
 * The first finger acts as the pointer; a second one cancels that press and starts a pinch, whose
 * moves become zoom factors. The finger left after a pinch does not become the pointer again: a
 * new press needs all fingers up first.
 */
#include "engine/input/TouchFingers.h"
#include <algorithm>
#include <cmath>

namespace engine
{

namespace
{
// Fingers closer than this (logical pixels) give no usable ratio: one of them moving would zoom wildly.
constexpr float kMinPinchDistance = 8.0f;
} // namespace

TouchFingers::Finger* TouchFingers::Find(int64_t id)
{
    auto it = std::find_if(m_fingers.begin(), m_fingers.end(), [id](const Finger& f) { return f.id == id; });
    // The pointer leads into the vector, so it is good only until a finger is added or removed.
    return it == m_fingers.end() ? nullptr : &*it;
}

float TouchFingers::PinchDistance() const
{
    const Finger* ends[2] = {nullptr, nullptr};
    for (const Finger& f : m_fingers)
        for (int i = 0; i < 2; ++i)
            if (f.id == m_pinchIds[i])
                ends[i] = &f;
    // A missing end gives 0, which is below the minimum distance and so yields no zoom.
    return ends[0] && ends[1] ? (ends[0]->at - ends[1]->at).Length() : 0.0f;
}

void TouchFingers::Down(int64_t id, Vec2 at, const Sink& out)
{
    // A repeated Down for a known finger is ignored, keeping ids unique in the list.
    if (Find(id))
        return;
    m_fingers.push_back({id, at});
    if (m_fingers.size() == 1)
    {
        m_pointer = true;
        m_pointerId = id;
        // Further fingers, from the third on, are recorded but send nothing.
        out({InputSystem::Kind::Press, at});
    }
    else if (m_fingers.size() == 2)
    {
        // When a finger joins the one left from an earlier pinch there is no pointer, hence
        // nothing to cancel.
        if (m_pointer)
            out({InputSystem::Kind::Cancel, at});
        m_pointer = false;
        m_pinch = true;
        m_pinchIds[0] = m_fingers[0].id;
        m_pinchIds[1] = id;
        m_pinchDistance = PinchDistance();
    }
}

void TouchFingers::Move(int64_t id, Vec2 at, const Sink& out)
{
    Finger* f = Find(id);
    if (!f)
        return;
    f->at = at;
    if (m_pointer && id == m_pointerId)
        out({InputSystem::Kind::Move, at});
    if (m_pinch && (id == m_pinchIds[0] || id == m_pinchIds[1]))
    {
        float d = PinchDistance();
        // Each factor is relative to the last move: 100 to 120 sends 1.2, then 120 to 150 sends
        // 1.25, together 1.5.
        if (m_pinchDistance >= kMinPinchDistance && d >= kMinPinchDistance)
            out({InputSystem::Kind::Zoom, at, {}, d / m_pinchDistance});
        // Stored even when too short to use, so the next ratio starts from the newest distance.
        m_pinchDistance = d;
    }
}

void TouchFingers::Up(int64_t id, Vec2 at, const Sink& out)
{
    if (!Find(id))
        return;
    m_fingers.erase(std::remove_if(m_fingers.begin(), m_fingers.end(), [id](const Finger& f) { return f.id == id; }),
                    m_fingers.end());
    if (m_pointer && id == m_pointerId)
    {
        m_pointer = false;
        out({InputSystem::Kind::Release, at});
    }
    // Lifting a third finger leaves the pinch running.
    if (m_pinch && (id == m_pinchIds[0] || id == m_pinchIds[1]))
        m_pinch = false;
}

// Sends no event, so a press already sent gets neither Release nor Cancel from here.
void TouchFingers::Forget()
{
    m_fingers.clear();
    m_pointer = false;
    m_pinch = false;
}

} // namespace engine
