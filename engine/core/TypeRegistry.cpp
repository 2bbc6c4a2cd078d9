/*
 * Keeps component types by name and calls their operations by name. Registration gets its entry
 * from Add and fills it through a builder; Call finds the component's type, then the operation,
 * converts the argument to the declared kind and only then invokes it.
 */
#include "engine/core/TypeRegistry.h"
#include "engine/core/Log.h"
#include <cstdio>

namespace engine
{

const FieldInfo* TypeInfo::FindField(const std::string& n) const
{
    for (auto& f : fields)
        if (f.name == n)
            return &f;
    return nullptr;
}

const OpInfo* TypeInfo::FindOp(const std::string& n) const
{
    for (auto& o : ops)
        if (o.name == n)
            return &o;
    return nullptr;
}

TypeRegistry& TypeRegistry::Get()
{
    static TypeRegistry registry;
    return registry;
}

TypeInfo& TypeRegistry::Add(const std::string& name)
{
    // The entry is reset in place, so TypeInfo pointers from Find stay valid, while FieldInfo and
    // OpInfo pointers into it do not.
    for (auto& t : m_types)
        if (t->name == name)
        {
            // Registering twice (tests that register per fixture) starts the type afresh.
            *t = TypeInfo{};
            t->name = name;
            return *t;
        }
    // Each entry is its own heap object, so references held by builders survive growth of the
    // vector.
    m_types.push_back(std::make_unique<TypeInfo>());
    m_types.back()->name = name;
    return *m_types.back();
}

const TypeInfo* TypeRegistry::Find(const std::string& name) const
{
    for (auto& t : m_types)
        if (t->name == name)
            return t.get();
    return nullptr;
}

static bool Convert(const OpArg& in, OpArg::Kind want, OpArg& out)
{
    out = in;
    out.kind = want;
    // An operation without a parameter accepts any argument and ignores it.
    if (want == in.kind || want == OpArg::Kind::None)
        return true;
    if (want == OpArg::Kind::Float && in.kind == OpArg::Kind::Int)
        return out.f = static_cast<float>(in.i), true;
    // Only whole floats pass: 3.0 becomes 3, but 2.5 truncates to 2 and is refused.
    if (want == OpArg::Kind::Int && in.kind == OpArg::Kind::Float && static_cast<float>(static_cast<int>(in.f)) == in.f)
        return out.i = static_cast<int>(in.f), true;
    if (want == OpArg::Kind::Bool && in.kind == OpArg::Kind::Int)
        return out.b = in.i != 0, true;
    // A missing argument reaches an int operation as 0; float, bool and string operations refuse
    // it.
    if (want == OpArg::Kind::Int && in.kind == OpArg::Kind::None)
        return out.i = 0, true;
    return false;
}

bool TypeRegistry::Call(Component& component, const std::string& op, const OpArg& arg)
{
    const TypeInfo* type = Get().Find(component.GetTypeName());
    const OpInfo* info = type ? type->FindOp(op) : nullptr;
    if (!info)
    {
        Log::Line("no operation " + component.GetTypeName() + "." + op);
        return false;
    }
    OpArg converted;
    if (!Convert(arg, info->argKind, converted))
    {
        Log::Line("operation " + component.GetTypeName() + "." + op + " takes another kind of argument");
        return false;
    }
    info->call(component, converted);
    return true;
}

} // namespace engine
