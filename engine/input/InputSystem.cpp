#include "engine/input/InputSystem.h"

namespace engine
{

void InputSystem::Dispatch(Scene&)
{
    for (const PointerEvent& e : m_queue)
    {
        m_position = e.screen;
        if (e.kind == Kind::Press)
            m_held = true;
        else if (e.kind == Kind::Release)
            m_held = false;
    }
    m_queue.clear();
}

} // namespace engine
