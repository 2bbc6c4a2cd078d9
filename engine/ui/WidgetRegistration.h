#pragma once
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Widget.h"
#include <string>

namespace engine
{

/// Registers a widget type with the fields every widget shares; the caller adds its own.
template <class T> TypeBuilder<T> RegisterWidget(const std::string& name)
{
    auto b = TypeRegistry::Get().Register<T>(name);
    // The members live in the base class; name them as members of T for the builder.
    b.Field("size", static_cast<Vec2 T::*>(&Widget::size))
        .Field("raycastTarget", static_cast<bool T::*>(&Widget::raycastTarget));
    return b;
}

} // namespace engine
