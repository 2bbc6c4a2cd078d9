/*
 * Loads an event's callbacks from content: null empties the list, and the vector reader handles
 * anything else.
 */
#include "engine/core/ListenerList.h"
#include <nlohmann/json.hpp>

namespace engine
{

void FieldTraits<ListenerList>::Load(const nlohmann::json& j, ListenerList& out, BindContext& ctx)
{
    if (j.is_null())
        return out.listeners.clear();
    FieldTraits<std::vector<Binding>>::Load(j, out.listeners, ctx);
}

} // namespace engine
