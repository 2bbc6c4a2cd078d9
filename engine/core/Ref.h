#pragma once
#include "engine/core/Object.h"

namespace engine
{

/// A stored reference to a scene object or component. It counts as none before anything was
/// stored in it and after its object has been destroyed (the handle's generation no longer matches).
template <class T> class Ref
{
public:
    Ref() = default;
    Ref(T* object) { Set(object); }
    Ref& operator=(T* object)
    {
        Set(object);
        return *this;
    }
    /// The object, or nullptr when none.
    T* Get() const
    {
        Object* o = ObjectTable::Get().Resolve(m_handle);
        return o ? static_cast<T*>(o) : nullptr;
    }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return m_handle == o.m_handle; }
    Handle GetHandle() const { return m_handle; }

private:
    void Set(T* object) { m_handle = object ? static_cast<Object*>(object)->GetHandle() : Handle{}; }
    Handle m_handle;
};

} // namespace engine
