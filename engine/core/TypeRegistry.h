#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <vector>

namespace engine
{

struct SceneServices;

/// What a field loader may ask of the content loader that calls it.
class BindContext
{
public:
    virtual ~BindContext() = default;
    /// Records an error at the current place ("file: /components/2/level: <what>").
    virtual void Error(const std::string& what) = 0;
    /// Runs `fn` once every object of the file (and the scene) is built, for references.
    virtual void Defer(std::function<void()> fn) = 0;
    /// The object at a reference path; valid inside a deferred function. Records an error if absent.
    virtual SceneObject* FindObject(const std::string& path) = 0;
    /// Whether an asset of the kind ("template", "sprite", "clip", "font") exists under the name.
    virtual bool AssetExists(const std::string& kind, const std::string& name) = 0;
    /// The services of the scene being built into (a running game's), or nullptr.
    virtual const SceneServices* Services() { return nullptr; }
};

/// How a field of type T is read from JSON. Specialised per type; subsystems add their own.
template <class T, class Enable = void> struct FieldTraits;

template <> struct FieldTraits<int>
{
    static void Load(const nlohmann::json& j, int& out, BindContext& ctx)
    {
        if (j.is_number_integer())
            out = j.get<int>();
        else
            ctx.Error("expected an integer");
    }
};
template <> struct FieldTraits<float>
{
    static void Load(const nlohmann::json& j, float& out, BindContext& ctx)
    {
        if (j.is_number())
            out = j.get<float>();
        else
            ctx.Error("expected a number");
    }
};
template <> struct FieldTraits<bool>
{
    static void Load(const nlohmann::json& j, bool& out, BindContext& ctx)
    {
        if (j.is_boolean())
            out = j.get<bool>();
        else
            ctx.Error("expected true or false");
    }
};
template <> struct FieldTraits<std::string>
{
    static void Load(const nlohmann::json& j, std::string& out, BindContext& ctx)
    {
        if (j.is_string())
            out = j.get<std::string>();
        else
            ctx.Error("expected a string");
    }
};
template <> struct FieldTraits<Vec2>
{
    static void Load(const nlohmann::json& j, Vec2& out, BindContext& ctx)
    {
        if (j.is_array() && j.size() == 2 && j[0].is_number() && j[1].is_number())
            out = {j[0].get<float>(), j[1].get<float>()};
        else
            ctx.Error("expected [x, y]");
    }
};
template <> struct FieldTraits<Vec3>
{
    static void Load(const nlohmann::json& j, Vec3& out, BindContext& ctx)
    {
        bool ok = j.is_array() && (j.size() == 2 || j.size() == 3);
        for (size_t i = 0; ok && i < j.size(); ++i)
            ok = j[i].is_number();
        if (!ok)
            return ctx.Error("expected [x, y] or [x, y, z]");
        out = {j[0].get<float>(), j[1].get<float>(), j.size() == 3 ? j[2].get<float>() : 0.0f};
    }
};
template <> struct FieldTraits<Color>
{
    /// "#rrggbb", "#rrggbbaa" or [r, g, b(, a)] with components 0..1.
    static void Load(const nlohmann::json& j, Color& out, BindContext& ctx);
};

/// A reference to a scene object or component, given in content as the object's path
/// ("Level/Slingshot"; null for none). A component reference takes the first component of
/// that type on the object.
template <class T> struct FieldTraits<Ref<T>>
{
    static void Load(const nlohmann::json& j, Ref<T>& out, BindContext& ctx)
    {
        if (j.is_null())
            return;
        if (!j.is_string())
            return ctx.Error("expected an object path or null");
        std::string path = j.get<std::string>();
        BindContext* c = &ctx;
        ctx.Defer([&out, path, c] {
            SceneObject* o = c->FindObject(path);
            if (!o)
                return;
            if constexpr (std::is_same_v<T, SceneObject>)
                out = o;
            else if (T* comp = o->GetComponent<T>())
                out = comp;
            else
                c->Error("object '" + path + "' has no component of the expected type");
        });
    }
};

template <class T> struct FieldTraits<std::vector<T>>
{
    static void Load(const nlohmann::json& j, std::vector<T>& out, BindContext& ctx)
    {
        if (!j.is_array())
            return ctx.Error("expected an array");
        out.clear();
        out.resize(j.size());
        for (size_t i = 0; i < j.size(); ++i)
            FieldTraits<T>::Load(j[i], out[i], ctx);
    }
};

/// A list of references may also be given as every child of one object, in order:
/// {"childrenOf": "chapter1/Levels"}; a list that grows with what a folder include brings in.
template <class T> struct FieldTraits<std::vector<Ref<T>>>
{
    static void Load(const nlohmann::json& j, std::vector<Ref<T>>& out, BindContext& ctx)
    {
        if (!j.is_object())
            return LoadEach(j, out, ctx);
        auto parent = j.find("childrenOf");
        if (j.size() != 1 || parent == j.end() || !parent->is_string())
            return ctx.Error("expected an array of object paths or {\"childrenOf\": \"Path/To/Object\"}");
        std::string path = parent->get<std::string>();
        out.clear();
        BindContext* c = &ctx;
        ctx.Defer([&out, path, c] {
            SceneObject* o = c->FindObject(path);
            if (!o)
                return;
            for (Transform* child : o->transform.GetChildren())
            {
                SceneObject* item = child->GetOwner();
                if constexpr (std::is_same_v<T, SceneObject>)
                    out.emplace_back(item);
                else if (T* comp = item->GetComponent<T>())
                    out.emplace_back(comp);
                else
                    c->Error("object '" + item->GetPath() + "' has no component of the expected type");
            }
        });
    }

private:
    static void LoadEach(const nlohmann::json& j, std::vector<Ref<T>>& out, BindContext& ctx)
    {
        if (!j.is_array())
            return ctx.Error("expected an array");
        out.clear();
        out.resize(j.size());
        for (size_t i = 0; i < j.size(); ++i)
            FieldTraits<Ref<T>>::Load(j[i], out[i], ctx);
    }
};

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
    const std::vector<std::unique_ptr<TypeInfo>>& All() const { return m_types; }

    /// Calls an operation of a component by name. Returns false (and logs) when the operation does
    /// not exist or the argument kind does not fit.
    static bool Call(Component& component, const std::string& op, const OpArg& arg);

private:
    TypeInfo& Add(const std::string& name);
    std::vector<std::unique_ptr<TypeInfo>> m_types;
};

} // namespace engine
