/*
 * Turns a JSON entry into a call on a component and makes that call on demand. Loading checks the
 * component type, the operation and the argument kind at once, but defers the search for the
 * target object. Invoking then goes through the stored reference and looks the component up again
 * by type name each time.
 */
#include "engine/core/Binding.h"
#include "engine/core/Log.h"
#include <nlohmann/json.hpp>

namespace engine
{

bool InvokeBinding(const Binding& b)
{
    SceneObject* target = b.target.Get();
    if (!target)
    {
        Log::Line("control target '" + b.targetPath + "' is gone");
        return false;
    }
    // Only the first match not waiting for destruction is called, so a component replaced on the
    // same object is still found.
    for (auto& c : target->GetComponents())
        if (c->GetTypeName() == b.component && !c->IsDestroyPending())
            return TypeRegistry::Call(*c, b.op, b.arg);
    Log::Line("control target '" + b.targetPath + "' has no " + b.component);
    return false;
}

void InvokeAll(const std::vector<Binding>& bindings)
{
    // A call may change the list's owner; walk a copy.
    std::vector<Binding> copy = bindings;
    for (const Binding& b : copy)
        InvokeBinding(b);
}

void FieldTraits<Binding>::Load(const nlohmann::json& j, Binding& out, BindContext& ctx)
{
    if (!j.is_object() || !j.contains("target") || !j["target"].is_string() || !j.contains("component") ||
        !j["component"].is_string() || !j.contains("op") || !j["op"].is_string())
        return ctx.Error("expected {\"target\": path, \"component\": type, \"op\": operation, \"arg\": optional}");
    out.targetPath = j["target"].get<std::string>();
    out.component = j["component"].get<std::string>();
    out.op = j["op"].get<std::string>();
    const TypeInfo* type = TypeRegistry::Get().Find(out.component);
    if (!type)
        return ctx.Error("unknown component type '" + out.component + "'");
    const OpInfo* op = type->FindOp(out.op);
    if (!op)
        return ctx.Error(out.component + " has no operation '" + out.op + "'");
    if (j.contains("arg"))
    {
        // is_number() also holds for integers, so the integer test must come before it; otherwise
        // 3 would become a Float and an Int operation would refuse it.
        const auto& a = j["arg"];
        if (a.is_boolean())
            out.arg.kind = OpArg::Kind::Bool, out.arg.b = a.get<bool>();
        else if (a.is_number_integer())
            out.arg.kind = OpArg::Kind::Int, out.arg.i = a.get<int>();
        else if (a.is_number())
            out.arg.kind = OpArg::Kind::Float, out.arg.f = a.get<float>();
        else if (a.is_string())
            out.arg.kind = OpArg::Kind::String, out.arg.s = a.get<std::string>();
        else
            return ctx.Error("\"arg\" must be a number, a boolean or a string");
    }
    // An Int 2 fits a Float operation, but 2.0 does not fit an Int one. An operation without an
    // argument accepts whatever is given.
    bool fits = op->argKind == out.arg.kind || op->argKind == OpArg::Kind::None ||
                (op->argKind == OpArg::Kind::Float && out.arg.kind == OpArg::Kind::Int) ||
                (op->argKind == OpArg::Kind::Int && out.arg.kind == OpArg::Kind::None);
    if (!fits)
        return ctx.Error(out.component + "." + out.op + " takes another kind of argument");
    Binding* target = &out;
    BindContext* c = &ctx;
    // The deferred step keeps the addresses of `out` and `ctx`, so both must stay in place until
    // it has run; a vector of bindings must not reallocate before then.
    ctx.Defer([target, c] {
        if (SceneObject* o = c->FindObject(target->targetPath))
        {
            target->target = o;
            bool has = false;
            for (auto& comp : o->GetComponents())
                has = has || comp->GetTypeName() == target->component;
            if (!has)
                c->Error("object '" + target->targetPath + "' has no " + target->component);
        }
    });
}

} // namespace engine
