#pragma once
#include <cstdint>
#include <vector>

namespace engine
{

/// A generation-checked handle to an engine object: stale once the object is destroyed.
struct Handle
{
    uint32_t index = 0;
    uint32_t generation = 0; ///< 0 is never a live generation: a default handle is none.
    bool operator==(const Handle&) const = default;
};

class Object;

/// The table through which handles resolve. One per process; slots are reused with a new generation.
class ObjectTable
{
public:
    static ObjectTable& Get()
    {
        static ObjectTable table;
        return table;
    }
    Handle Register(Object* object);
    void Unregister(Handle handle);
    /// The live object of the handle, or nullptr when it was destroyed or never set. In the
    /// header: stored references resolve through it all through every frame.
    Object* Resolve(Handle handle) const
    {
        if (handle.generation == 0 || handle.index >= m_slots.size())
            return nullptr;
        const Slot& slot = m_slots[handle.index];
        return slot.generation == handle.generation ? slot.object : nullptr;
    }

private:
    struct Slot
    {
        Object* object = nullptr;
        uint32_t generation = 1;
    };
    std::vector<Slot> m_slots;
    std::vector<uint32_t> m_free;
};

/// Base of scene objects and components: anything a stored reference may point at.
class Object
{
public:
    Object() : m_handle(ObjectTable::Get().Register(this)) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { ObjectTable::Get().Unregister(m_handle); }
    Handle GetHandle() const { return m_handle; }
    /// True once Destroy was asked for; the object goes at the end of the frame.
    bool IsDestroyPending() const { return m_destroyPending; }
    void MarkDestroyPending() { m_destroyPending = true; }

private:
    Handle m_handle;
    bool m_destroyPending = false;
};

} // namespace engine
