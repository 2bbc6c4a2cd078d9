#pragma once
#include "engine/core/Binding.h"
#include <vector>

namespace engine
{

/// A list of callbacks without arguments that content attaches to an event of a behaviour; the
/// behaviour raises the list and each callback runs in order. Each callback is a Binding (target
/// object path, component, operation, optional fixed argument), as a button's onClick. In content
/// the list is an array of bindings:
///     "OnAdClosedEvent": [{"target": "Ads", "component": "Ads", "op": "Reload"}]
struct ListenerList
{
    std::vector<Binding> listeners;

    /// Calls every listener in order; a listener whose target is gone is skipped (one log line).
    void Raise() const { InvokeAll(listeners); }
    bool Empty() const { return listeners.empty(); }
};

template <> struct FieldTraits<ListenerList>
{
    /// An array of bindings (see Binding), or null for none.
    static void Load(const nlohmann::json& j, ListenerList& out, BindContext& ctx);
};

} // namespace engine
