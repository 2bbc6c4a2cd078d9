#pragma once
#include "engine/core/TypeRegistry.h"
#include <string>
#include <vector>

namespace engine
{

/// A call that a control or listener list makes: an operation of a component on a target object,
/// with its argument. In content: {"target": "Path/To/Object", "component": "Door",
/// "op": "Open", "arg": 1}; "arg" is optional.
struct Binding
{
    std::string targetPath;
    std::string component;
    std::string op;
    OpArg arg;
    Ref<SceneObject> target;
};

/// Calls the bound operation; returns false (with a log line) when the target is gone or the
/// operation does not exist.
bool InvokeBinding(const Binding& binding);
/// Calls every binding of a listener list in order.
void InvokeAll(const std::vector<Binding>& bindings);

template <> struct FieldTraits<Binding>
{
    static void Load(const nlohmann::json& j, Binding& out, BindContext& ctx);
};

} // namespace engine
