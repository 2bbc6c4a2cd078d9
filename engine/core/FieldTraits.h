#pragma once
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include <cstddef>
#include <functional>
#include <nlohmann/json_fwd.hpp>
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

/// How a field of type T is read from JSON. Specialised per type; subsystems add their own, declared
/// beside the type and defined in its .cpp, so that only the readers see the whole of nlohmann/json
/// (FieldTraits.cpp has the ones below).
template <class T, class Enable = void> struct FieldTraits;

template <> struct FieldTraits<int>
{
    static void Load(const nlohmann::json& j, int& out, BindContext& ctx);
};
template <> struct FieldTraits<float>
{
    static void Load(const nlohmann::json& j, float& out, BindContext& ctx);
};
template <> struct FieldTraits<bool>
{
    static void Load(const nlohmann::json& j, bool& out, BindContext& ctx);
};
template <> struct FieldTraits<std::string>
{
    static void Load(const nlohmann::json& j, std::string& out, BindContext& ctx);
};
template <> struct FieldTraits<Vec2>
{
    /// [x, y].
    static void Load(const nlohmann::json& j, Vec2& out, BindContext& ctx);
};
template <> struct FieldTraits<Vec3>
{
    /// [x, y] or [x, y, z].
    static void Load(const nlohmann::json& j, Vec3& out, BindContext& ctx);
};
template <> struct FieldTraits<Color>
{
    /// "#rrggbb", "#rrggbbaa" or [r, g, b(, a)] with components 0..1.
    static void Load(const nlohmann::json& j, Color& out, BindContext& ctx);
};

/// What the readers of lists and references below need of a JSON value, out of line so that their
/// templates compile without the whole of nlohmann/json.
namespace field_json
{
/// The object path of a reference into `path`; false for null (none) and for anything but a string
/// (an error recorded).
bool ReadPath(const nlohmann::json& j, std::string& path, BindContext& ctx);
/// The length of an array; nothing (an error recorded) for anything else.
bool ReadArraySize(const nlohmann::json& j, size_t& size, BindContext& ctx);
const nlohmann::json& Element(const nlohmann::json& j, size_t i);
bool IsObject(const nlohmann::json& j);
/// The path of {"childrenOf": "Path/To/Object"}; false (an error recorded) for any other object.
bool ReadChildrenOf(const nlohmann::json& j, std::string& path, BindContext& ctx);
} // namespace field_json

/// A reference to a scene object or component, given in content as the object's path
/// ("Level/Slingshot"; null for none). A component reference takes the first component of
/// that type on the object.
template <class T> struct FieldTraits<Ref<T>>
{
    static void Load(const nlohmann::json& j, Ref<T>& out, BindContext& ctx)
    {
        std::string path;
        if (!field_json::ReadPath(j, path, ctx))
            return;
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
        size_t size = 0;
        if (!field_json::ReadArraySize(j, size, ctx))
            return;
        out.clear();
        out.resize(size);
        for (size_t i = 0; i < size; ++i)
            FieldTraits<T>::Load(field_json::Element(j, i), out[i], ctx);
    }
};

/// A list of references may also be given as every child of one object, in order:
/// {"childrenOf": "chapter1/Levels"}; a list that grows with what a folder include brings in.
template <class T> struct FieldTraits<std::vector<Ref<T>>>
{
    static void Load(const nlohmann::json& j, std::vector<Ref<T>>& out, BindContext& ctx)
    {
        if (!field_json::IsObject(j))
            return LoadEach(j, out, ctx);
        std::string path;
        if (!field_json::ReadChildrenOf(j, path, ctx))
            return;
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
        size_t size = 0;
        if (!field_json::ReadArraySize(j, size, ctx))
            return;
        out.clear();
        out.resize(size);
        for (size_t i = 0; i < size; ++i)
            FieldTraits<Ref<T>>::Load(field_json::Element(j, i), out[i], ctx);
    }
};

} // namespace engine
