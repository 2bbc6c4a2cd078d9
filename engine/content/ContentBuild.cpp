#include "engine/content/ContentBuild.h"
#include "engine/content/ContentPaths.h"
#include <algorithm>

namespace engine
{

using nlohmann::json;

/// Includes and templates nested deeper than this are taken for a mistake.
static constexpr size_t kMaxNesting = 32;
/// Deeper trees of children than this are refused.
static constexpr int kMaxDepth = 200;

static void AppendEscaped(std::string& out, std::string_view key)
{
    // JSON pointer escaping, so that a key with '/' still reads back unambiguously.
    for (char c : key)
    {
        if (c == '~')
            out += "~0";
        else if (c == '/')
            out += "~1";
        else
            out += c;
    }
}

ContentBuild::Segment::Segment(ContentBuild& b, std::string_view key)
    : m_b(b), m_length(b.m_place.pointer.size())
{
    b.m_place.pointer += '/';
    AppendEscaped(b.m_place.pointer, key);
}

ContentBuild::Segment::Segment(ContentBuild& b, size_t index) : m_b(b), m_length(b.m_place.pointer.size())
{
    b.m_place.pointer += '/';
    b.m_place.pointer += std::to_string(index);
}

ContentBuild::ContentBuild(ContentFiles& files, Scene& scene, std::vector<std::string>& errors)
    : m_files(files), m_scene(scene), m_errors(errors)
{
}

void ContentBuild::Error(const std::string& what)
{
    std::string line =
        m_place.file.empty()
            ? what
            : m_place.file + ": " + (m_place.pointer.empty() ? "/" : m_place.pointer) + ": " + what;
    // A template cloned fifty times has one mistake, not fifty.
    if (m_seen.insert(line).second)
        m_errors.push_back(std::move(line));
}

void ContentBuild::FileError(const std::string& file, const std::string& what)
{
    Place saved = m_place;
    m_place = {};
    Error(file + ": " + what);
    m_place = std::move(saved);
}

void ContentBuild::Defer(std::function<void()> fn)
{
    m_deferred.push_back({std::move(fn), m_place});
}

void ContentBuild::Finish()
{
    // Deferred work may defer more; walk by index and take each item out before running it.
    for (size_t i = 0; i < m_deferred.size(); ++i)
    {
        Deferred d = std::move(m_deferred[i]);
        m_place = std::move(d.place);
        try
        {
            d.fn();
        }
        catch (const std::exception& e)
        {
            Error(std::string("could not bind: ") + e.what());
        }
    }
    m_deferred.clear();
    m_place = {};
}

SceneObject* ContentBuild::FindObject(const std::string& path)
{
    if (path.empty())
    {
        Error("an empty object path");
        return nullptr;
    }
    if (path == "." || path.rfind("./", 0) == 0)
    {
        Frame* frame = m_place.frame;
        if (!frame || !frame->root)
        {
            Error("'" + path + "': a path starting with '.' only works inside a template");
            return nullptr;
        }
        SceneObject* o = frame->root->FindChild(path.size() > 2 ? path.substr(2) : std::string());
        if (!o)
            Error("no object at '" + path + "' in template '" + frame->name + "'");
        return o;
    }
    SceneObject* o = m_scene.Find(path);
    if (!o && m_sceneKnown)
        Error("no object at '" + path + "' in scene '" + m_scene.GetName() + "'");
    return o;
}

bool ContentBuild::AssetExists(const std::string& kind, const std::string& name)
{
    return m_files.AssetExists(kind, name);
}

bool ContentBuild::CheckKeys(const json& j, std::initializer_list<std::string_view> allowed, const char* what)
{
    bool ok = true;
    for (auto it = j.begin(); it != j.end(); ++it)
        if (std::find(allowed.begin(), allowed.end(), it.key()) == allowed.end())
        {
            std::string list;
            for (std::string_view a : allowed)
                list += (list.empty() ? "" : ", ") + std::string(a);
            Segment s(*this, it.key());
            Error(std::string("unknown key '") + it.key() + "'; " + what + " takes " + list);
            ok = false;
        }
    return ok;
}

const ContentFile* ContentBuild::Enter(const std::string& path, const char* kind)
{
    if (std::find(m_open.begin(), m_open.end(), path) != m_open.end())
    {
        Error(std::string("the ") + kind + " '" + path + "' contains itself");
        return nullptr;
    }
    if (m_open.size() >= kMaxNesting)
    {
        Error("includes and templates are nested too deeply");
        return nullptr;
    }
    const ContentFile& f = m_files.Read(path);
    if (!f.found)
        Error(f.error);
    else if (!f.parsed)
        FileError(path, f.error);
    return f.parsed ? &f : nullptr;
}

bool ContentBuild::BuildScene(const std::string& name)
{
    std::string path = "scenes/" + name + ".json";
    if (!CheckContentPath(name).empty() || !m_files.Read(path).found)
        return false;
    const ContentFile* f = Enter(path, "scene");
    if (!f)
        return true;
    m_place = {path, "", nullptr};
    m_open.push_back(path);
    const json& j = f->json;
    if (!j.is_object())
        Error("expected {\"scene\": name, \"objects\": [...]}");
    else
    {
        CheckKeys(j, {"scene", "objects"}, "a scene file");
        if (!j.contains("scene") || j["scene"] != name)
        {
            Segment s(*this, "scene");
            Error("expected \"" + name + "\", the name of the file");
        }
        if (j.contains("objects"))
        {
            Segment s(*this, "objects");
            BuildList(j["objects"], nullptr);
        }
    }
    m_open.pop_back();
    m_place = {};
    return true;
}

SceneObject* ContentBuild::BuildTemplate(const std::string& name)
{
    m_place = {};
    SceneObject* root = BuildTemplateTree(name, nullptr);
    m_place = {};
    return root;
}

void ContentBuild::BuildList(const json& list, SceneObject* parent)
{
    if (!list.is_array())
        return Error("expected an array of objects");
    for (size_t i = 0; i < list.size(); ++i)
    {
        Segment s(*this, i);
        BuildEntry(list[i], parent);
    }
}

void ContentBuild::BuildEntry(const json& j, SceneObject* parent)
{
    // Each level of children is a level of recursion here; a runaway file must not use up the stack.
    if (m_depth >= kMaxDepth)
        return Error("objects are nested too deeply");
    ++m_depth;
    BuildEntryAt(j, parent);
    --m_depth;
}

void ContentBuild::BuildEntryAt(const json& j, SceneObject* parent)
{
    if (j.is_object() && j.contains("include"))
        BuildInclude(j, parent);
    else if (j.is_object() && j.contains("template"))
        BuildInstance(j, parent);
    else
        BuildObject(j, parent);
}

void ContentBuild::BuildInclude(const json& j, SceneObject* parent)
{
    CheckKeys(j, {"include"}, "an include");
    const json& value = j["include"];
    Segment s(*this, "include");
    if (!value.is_string())
        return Error("expected a path relative to content/, such as \"levels/01.json\"");
    std::string path = value.get<std::string>();
    if (std::string why = CheckContentPath(path); !why.empty())
        return Error("cannot include '" + path + "': " + why);
    const ContentFile* f = Enter(path, "include");
    if (!f)
        return;
    // An included file belongs to the file that includes it: same scene, same template root.
    Place saved = m_place;
    m_place = {path, "", saved.frame};
    m_open.push_back(path);
    const json& content = f->json;
    if (content.is_object() && content.contains("objects") && !content.contains("name"))
    {
        CheckKeys(content, {"objects"}, "an included list");
        Segment list(*this, "objects");
        BuildList(content["objects"], parent);
    }
    else
        BuildEntry(content, parent);
    m_open.pop_back();
    m_place = std::move(saved);
}

SceneObject* ContentBuild::BuildTemplateTree(const std::string& name, SceneObject* parent)
{
    if (std::string why = CheckContentPath(name); !why.empty())
    {
        Error("bad template name '" + name + "': " + why);
        return nullptr;
    }
    std::string path = "templates/" + name + ".json";
    if (const ContentFile& f = m_files.Read(path); !f.found)
    {
        Error("no template '" + name + "': " + f.error);
        return nullptr;
    }
    const ContentFile* f = Enter(path, "template");
    if (!f)
        return nullptr;
    Place saved = m_place;
    m_frames.push_back({name, nullptr});
    m_place = {path, "", &m_frames.back()};
    m_open.push_back(path);
    SceneObject* root = nullptr;
    const json& j = f->json;
    if (!j.is_object() || j.contains("include"))
        Error("expected one object: a template file holds a single object tree");
    else if (j.contains("template"))
        root = BuildInstance(j, parent);
    else
        root = BuildObject(j, parent);
    m_open.pop_back();
    m_place = std::move(saved);
    return root;
}

SceneObject* ContentBuild::BuildInstance(const json& j, SceneObject* parent)
{
    CheckKeys(j, {"template", "name", "tag", "active", "position", "rotation", "scale", "set"},
              "a template instance");
    const json& t = j["template"];
    if (!t.is_string())
    {
        Segment s(*this, "template");
        Error("expected a template name");
        return nullptr;
    }
    std::string name = t.get<std::string>();

    std::vector<Override> level;
    if (j.contains("set"))
    {
        Segment s(*this, "set");
        const json& set = j["set"];
        if (!set.is_object())
            Error("expected {\"ComponentType\": {\"field\": value}}");
        else
            for (auto it = set.begin(); it != set.end(); ++it)
            {
                Segment type(*this, it.key());
                if (!TypeRegistry::Get().Find(it.key()))
                    Error("unknown component type '" + it.key() + "'");
                else if (!it->is_object())
                    Error("expected {\"field\": value}");
                else
                    level.push_back({it.key(), &*it, m_place, false});
            }
    }

    SceneObject* root = nullptr;
    {
        Segment s(*this, "template");
        m_overrides.push_back(&level);
        root = BuildTemplateTree(name, parent);
        m_overrides.pop_back();
    }
    if (!root)
        return nullptr;
    // A template whose root is itself an instance: that clone's root is this file's root too.
    if (m_place.frame && !m_place.frame->root)
        m_place.frame->root = root;
    for (const Override& o : level)
        if (!o.claimed)
        {
            Place saved = m_place;
            m_place = o.place;
            Error("template '" + name + "' has no " + o.type);
            m_place = std::move(saved);
        }
    if (j.contains("name"))
    {
        Segment s(*this, "name");
        FieldTraits<std::string>::Load(j["name"], root->name, *this);
    }
    ApplyCommon(j, root);
    return root;
}

SceneObject* ContentBuild::BuildObject(const json& j, SceneObject* parent)
{
    if (!j.is_object())
    {
        Error("expected an object {\"name\": ..., \"components\": [...]}, an include or a template instance");
        return nullptr;
    }
    CheckKeys(j, {"name", "tag", "active", "position", "rotation", "scale", "components", "children"},
              "an object");
    std::string name;
    if (!j.contains("name"))
        Error("missing \"name\"");
    else
    {
        Segment s(*this, "name");
        FieldTraits<std::string>::Load(j["name"], name, *this);
        if (name.find('/') != std::string::npos)
            Error("a name may not contain '/': it separates the parts of object paths");
    }
    SceneObject* o = m_scene.CreateObject(name, parent);
    m_built.push_back(o);
    if (m_place.frame && !m_place.frame->root)
        m_place.frame->root = o;
    ApplyCommon(j, o);
    if (j.contains("components"))
    {
        Segment s(*this, "components");
        const json& list = j["components"];
        if (!list.is_array())
            Error("expected an array of components");
        else
            for (size_t i = 0; i < list.size(); ++i)
            {
                Segment c(*this, i);
                BuildComponent(list[i], o);
            }
    }
    if (j.contains("children"))
    {
        Segment s(*this, "children");
        BuildList(j["children"], o);
    }
    return o;
}

void ContentBuild::ApplyCommon(const json& j, SceneObject* o)
{
    if (j.contains("tag"))
    {
        Segment s(*this, "tag");
        FieldTraits<std::string>::Load(j["tag"], o->tag, *this);
    }
    if (j.contains("active"))
    {
        Segment s(*this, "active");
        bool active = true;
        FieldTraits<bool>::Load(j["active"], active, *this);
        o->SetActiveFlagNoHooks(active);
    }
    if (j.contains("position"))
    {
        Segment s(*this, "position");
        FieldTraits<Vec3>::Load(j["position"], o->transform.localPosition, *this);
    }
    if (j.contains("rotation"))
    {
        Segment s(*this, "rotation");
        FieldTraits<float>::Load(j["rotation"], o->transform.localRotation, *this);
    }
    if (j.contains("scale"))
    {
        Segment s(*this, "scale");
        const json& v = j["scale"];
        if (v.is_array() && (v.size() == 2 || v.size() == 3) &&
            std::all_of(v.begin(), v.end(), [](const json& n) { return n.is_number(); }))
            o->transform.localScale = {v[0].get<float>(), v[1].get<float>(),
                                       v.size() == 3 ? v[2].get<float>() : 1.0f};
        else
            Error("expected [sx, sy]");
    }
}

void ContentBuild::BuildComponent(const json& j, SceneObject* object)
{
    if (!j.is_object() || !j.contains("type") || !j["type"].is_string())
        return Error("expected {\"type\": \"RegisteredType\", \"field\": value, ...}");
    std::string typeName = j["type"].get<std::string>();
    const TypeInfo* type = TypeRegistry::Get().Find(typeName);
    if (!type)
    {
        Segment s(*this, "type");
        return Error("unknown component type '" + typeName + "'");
    }
    Component* c = object->AddComponent(type->create(), typeName);

    // Instances that enclose this build may set fields of the first component of this type.
    std::vector<Override*> claims;
    for (std::vector<Override>* level : m_overrides)
        for (Override& o : *level)
            if (!o.claimed && o.type == typeName)
            {
                o.claimed = true;
                claims.push_back(&o);
                break;
            }
    // Each field is read once, from the outermost file that sets it: a reference field read twice
    // would leave a pending binding pointing at the value it replaced.
    auto setByClaim = [&](const std::string& key, size_t before)
    {
        for (size_t i = 0; i < before && i < claims.size(); ++i)
            if (claims[i]->fields->contains(key))
                return true;
        return false;
    };
    for (auto it = j.begin(); it != j.end(); ++it)
        if (it.key() != "type" && !setByClaim(it.key(), claims.size()))
            LoadField(*c, *type, it.key(), *it);
    for (size_t k = 0; k < claims.size(); ++k)
    {
        Place saved = m_place;
        m_place = claims[k]->place;
        for (auto it = claims[k]->fields->begin(); it != claims[k]->fields->end(); ++it)
            if (!setByClaim(it.key(), k))
                LoadField(*c, *type, it.key(), *it);
        m_place = std::move(saved);
    }
}

void ContentBuild::LoadField(Component& c, const TypeInfo& type, const std::string& key, const json& value)
{
    Segment s(*this, key);
    if (key == "enabled")
    {
        bool enabled = true;
        FieldTraits<bool>::Load(value, enabled, *this);
        // Not delivered yet: switching off only clears the flag.
        if (!enabled)
            c.SetEnabled(false);
        return;
    }
    const FieldInfo* field = type.FindField(key);
    if (!field)
        return Error(type.name + " has no field '" + key + "'");
    try
    {
        field->load(c, value, *this);
    }
    catch (const std::exception& e)
    {
        Error(std::string("could not read the value: ") + e.what());
    }
}

} // namespace engine
