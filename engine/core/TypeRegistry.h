#pragma once
#include "engine/core/Component.h"
#include "engine/core/FieldTraits.h"
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace engine
{

/// The argument of a bound operation: none, or one int, float, bool or string.
struct OpArg
{
    enum class Kind
    {
        None,
        Int,
        Float,
        Bool,
        String
    };
    Kind kind = Kind::None;
    int i = 0;
    float f = 0.0f;
    bool b = false;
    std::string s;
};

struct FieldInfo
{
    std::string name;
    std::function<void(Component&, const nlohmann::json&, BindContext&)> load;
};

struct OpInfo
{
    std::string name;
    OpArg::Kind argKind = OpArg::Kind::None;
    std::function<void(Component&, const OpArg&)> call;
};

/// One registered component type: how to make it, its content fields and its callable operations.
struct TypeInfo
{
    std::string name;
    std::function<std::unique_ptr<Component>()> create;
    std::vector<FieldInfo> fields;
    std::vector<OpInfo> ops;
    const FieldInfo* FindField(const std::string& n) const;
    const OpInfo* FindOp(const std::string& n) const;
};

template <class T> class TypeBuilder
{
public:
    explicit TypeBuilder(TypeInfo& info) : m_info(info) {}
    /// A field that content may set, under the member's own name.
    template <class M> TypeBuilder& Field(const std::string& name, M T::*member)
    {
        m_info.fields.push_back({name, [member](Component& c, const nlohmann::json& j, BindContext& ctx) {
                                     FieldTraits<M>::Load(j, static_cast<T&>(c).*member, ctx);
                                 }});
        return *this;
    }
    /// A string field naming an asset of `kind` ("sprite", "clip", "template", "font"); content
    /// that names a missing asset is an error. An empty name means none.
    TypeBuilder& Asset(const std::string& name, std::string T::*member, std::string kind)
    {
        m_info.fields.push_back({name, [member, kind](Component& c, const nlohmann::json& j, BindContext& ctx) {
                                     std::string& out = static_cast<T&>(c).*member;
                                     FieldTraits<std::string>::Load(j, out, ctx);
                                     if (!out.empty() && !ctx.AssetExists(kind, out))
                                         ctx.Error("no " + kind + " named '" + out + "'");
                                 }});
        return *this;
    }
    /// A list of asset names of `kind`, each of which must exist.
    TypeBuilder& Asset(const std::string& name, std::vector<std::string> T::*member, std::string kind)
    {
        m_info.fields.push_back({name, [member, kind](Component& c, const nlohmann::json& j, BindContext& ctx) {
                                     auto& out = static_cast<T&>(c).*member;
                                     FieldTraits<std::vector<std::string>>::Load(j, out, ctx);
                                     for (const std::string& n : out)
                                         if (!n.empty() && !ctx.AssetExists(kind, n))
                                             ctx.Error("no " + kind + " named '" + n + "'");
                                 }});
        return *this;
    }
    /// An operation that controls, scheduled calls and scripts may call by name.
    TypeBuilder& Op(const std::string& name, void (T::*fn)())
    {
        m_info.ops.push_back({name, OpArg::Kind::None, [fn](Component& c, const OpArg&) { (static_cast<T&>(c).*fn)(); }});
        return *this;
    }
    TypeBuilder& Op(const std::string& name, void (T::*fn)(int))
    {
        m_info.ops.push_back(
            {name, OpArg::Kind::Int, [fn](Component& c, const OpArg& a) { (static_cast<T&>(c).*fn)(a.i); }});
        return *this;
    }
    TypeBuilder& Op(const std::string& name, void (T::*fn)(float))
    {
        m_info.ops.push_back(
            {name, OpArg::Kind::Float, [fn](Component& c, const OpArg& a) { (static_cast<T&>(c).*fn)(a.f); }});
        return *this;
    }
    TypeBuilder& Op(const std::string& name, void (T::*fn)(bool))
    {
        m_info.ops.push_back(
            {name, OpArg::Kind::Bool, [fn](Component& c, const OpArg& a) { (static_cast<T&>(c).*fn)(a.b); }});
        return *this;
    }
    TypeBuilder& Op(const std::string& name, void (T::*fn)(std::string))
    {
        m_info.ops.push_back({name, OpArg::Kind::String,
                              [fn](Component& c, const OpArg& a) { (static_cast<T&>(c).*fn)(a.s); }});
        return *this;
    }

private:
    TypeInfo& m_info;
};

/// The one table of component types by name, shared by content loading, scheduled calls by name
/// and control bindings.
class TypeRegistry
{
public:
    static TypeRegistry& Get();
    template <class T> TypeBuilder<T> Register(const std::string& name)
    {
        TypeInfo& info = Add(name);
        info.create = []
        {
            std::unique_ptr<Component> c(new T());
            c->m_frameHooks = FrameHooksOf<T>();
            return c;
        };
        return TypeBuilder<T>(info);
    }
    const TypeInfo* Find(const std::string& name) const;

    /// Calls an operation of a component by name. Returns false (and logs) when the operation does
    /// not exist or the argument kind does not fit.
    static bool Call(Component& component, const std::string& op, const OpArg& arg);

private:
    TypeInfo& Add(const std::string& name);
    std::vector<std::unique_ptr<TypeInfo>> m_types;
};

} // namespace engine
