/*
 * Hands out table slots as index and generation pairs and recycles them through a free list, so
 * old handles stop matching a reused slot.
 */
#include "engine/core/Object.h"

namespace engine
{

Handle ObjectTable::Register(Object* object)
{
    uint32_t index;
    if (!m_free.empty())
    {
        index = m_free.back();
        m_free.pop_back();
    }
    else
    {
        index = static_cast<uint32_t>(m_slots.size());
        m_slots.push_back({});
    }
    m_slots[index].object = object;
    return {index, m_slots[index].generation};
}

void ObjectTable::Unregister(Handle handle)
{
    if (handle.index >= m_slots.size() || m_slots[handle.index].generation != handle.generation)
        return;
    Slot& slot = m_slots[handle.index];
    slot.object = nullptr;
    ++slot.generation;
    // After 4294967295 the increment wraps to 0, which Resolve treats as no object.
    if (slot.generation == 0)
        slot.generation = 1;
    m_free.push_back(handle.index);
}

} // namespace engine
