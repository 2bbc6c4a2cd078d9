#pragma once
#include "engine/core/Component.h"
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace engine
{

/// What `dynamic_cast<T*>(component)` gives, without the cast's walk over the bases of the
/// component's type (with GCC's library a compare of type names at each step): whether a dynamic
/// type is a T is found once and remembered, per thread. Lookups of a component by type
/// (GetComponent) run in many frame steps.
template <class T> T* ComponentCast(Component* component)
{
    if constexpr (!std::is_base_of_v<Component, T>)
        return dynamic_cast<T*>(component); // a cross-cast to an interface: no shortcut
    else
    {
        if (!component)
            return nullptr;
        struct Known
        {
            const std::type_info* type;
            bool isT;
        };
        thread_local std::vector<Known> known;
        const std::type_info* type = &typeid(*component);
        for (const Known& k : known)
            if (k.type == type)
                return k.isT ? static_cast<T*>(component) : nullptr;
        T* t = dynamic_cast<T*>(component);
        known.push_back({type, t != nullptr});
        return t;
    }
}

} // namespace engine
