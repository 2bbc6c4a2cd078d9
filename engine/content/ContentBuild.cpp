/*
 * Turns the JSON of scene and template files into objects and components, depth first. List
 * entries go through BuildEntry, which picks a plain object, an instance or an include and is
 * reached again through children and included lists. m_place follows the walk with the file,
 * pointer and template frame that errors refer to, so code that switches files saves it and puts
 * it back. m_overrides carries the values set by enclosing instances down to the components they
 * change. After a reported mistake the walk goes on where it can.
 */
#include "engine/content/ContentBuild.h"
#include "engine/content/ContentLimits.h"
#include "engine/content/ContentPaths.h"
#include <algorithm>

namespace engine
{

using nlohmann::json;

// True means only that the file exists: when Enter refuses it, m_failed carries the failure. A bad
// name or a missing file gives false with no error.
bool ContentBuild::BuildScene(const std::string& name)
{
    std::string path = "scenes/" + name + ".json";
    if (!CheckContentPath(name).empty() || !m_files.Read(path).found)
        return false;
    const ContentFile* f = Enter(path, "scene");
    if (!f)
    {
        m_failed = true;
        return true;
    }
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

SceneObject* ContentBuild::BuildEntry(const json& j, SceneObject* parent)
{
    // Each level of children is a level of recursion here; a runaway file must not use up the stack.
    if (m_depth >= kMaxContentObjectDepth)
    {
        Error("objects are nested too deeply");
        return nullptr;
    }
    ++m_depth;
    SceneObject* root = BuildEntryAt(j, parent);
    --m_depth;
    return root;
}

// The order decides when an entry holds several of these keys: one with both "include" and
// "template" is built as an include. A value that is not an object falls through to BuildObject,
// which reports it.
SceneObject* ContentBuild::BuildEntryAt(const json& j, SceneObject* parent)
{
    if (j.is_object() && j.contains("include"))
        return BuildInclude(j, parent);
    if (j.is_object() && j.contains("includeFolder"))
    {
        BuildFolderInclude(j, parent);
        return nullptr;
    }
    if (j.is_object() && j.contains("includeLater"))
    {
        BuildLaterInclude(j, parent);
        return nullptr;
    }
    if (j.is_object() && j.contains("template"))
        return BuildInstance(j, parent);
    return BuildObject(j, parent);
}

SceneObject* ContentBuild::BuildInclude(const json& j, SceneObject* parent)
{
    CheckKeys(j, {"include", "name", "tag", "active", "position", "rotation", "scale"}, "an include");
    // Any key beside "include" counts: {"include": p} has size 1 and may bring in a list, while
    // adding "position" makes it 2 and calls for a file of one object.
    bool named = j.size() > 1;
    SceneObject* root = nullptr;
    {
        const json& value = j["include"];
        Segment s(*this, "include");
        if (!value.is_string())
        {
            Error("expected a path relative to content/, such as \"levels/01.json\"");
            return nullptr;
        }
        std::string path = value.get<std::string>();
        if (std::string why = CheckContentPath(path); !why.empty())
        {
            Error("cannot include '" + path + "': " + why);
            return nullptr;
        }
        root = IncludeFile(path, parent, named);
    }
    // The including file may give the included object its own name and place, as an instance does.
    if (root && named)
    {
        if (j.contains("name"))
        {
            Segment s(*this, "name");
            FieldTraits<std::string>::Load(j["name"], root->name, *this);
            if (root->name.find('/') != std::string::npos)
                Error("a name may not contain '/': it separates the parts of object paths");
        }
        ApplyCommon(j, root);
    }
    return root;
}

void ContentBuild::BuildFolderInclude(const json& j, SceneObject* parent)
{
    CheckKeys(j, {"includeFolder"}, "a folder include");
    const json& value = j["includeFolder"];
    Segment s(*this, "includeFolder");
    if (!value.is_string())
        return Error("expected a folder relative to content/, such as \"levels/jungle\"");
    std::string folder = value.get<std::string>();
    std::vector<std::string> files;
    std::string why;
    if (!m_files.ListFolder(folder, files, why))
        return Error("cannot include the folder '" + folder + "': " + why);
    // The results are ignored: a file holding a list has no single root to return, and one that
    // cannot be entered does not keep the rest from being built.
    for (const std::string& path : files)
        IncludeFile(path, parent, false);
}

void ContentBuild::BuildLaterInclude(const json& j, SceneObject* parent)
{
    CheckKeys(j, {"includeLater"}, "a later include");
    const json& value = j["includeLater"];
    Segment s(*this, "includeLater");
    if (!value.is_string())
        return Error("expected a path relative to content/, such as \"scenes/menu/levels.json\"");
    std::string path = value.get<std::string>();
    if (std::string why = CheckContentPath(path); !why.empty())
        return Error("cannot include '" + path + "': " + why);
    // A clone is whole when it is made: only a scene's own files may leave a part for later.
    if (m_place.frame)
        return Error("a later include belongs in a scene's files, not in a template");
    if (m_laterAtOnce)
    {
        IncludeFile(path, parent, false);
        return;
    }
    // The whole place is kept, since m_place will have moved on by the time BuildLaterParts gets
    // to the path. An empty Handle stands for the scene's top level.
    m_later.push_back({parent ? parent->GetHandle() : Handle{}, path, m_place});
}

SceneObject* ContentBuild::IncludeFile(const std::string& path, SceneObject* parent, bool named)
{
    const ContentFile* f = Enter(path, "include");
    if (!f)
        return nullptr;
    // An included file belongs to the file that includes it: same scene, same template root.
    Place saved = m_place;
    // The pointer starts empty because it counts from the top of the new file. Keeping the frame
    // lets "." in an included file mean the same template root as in the file that includes it.
    m_place = {path, "", saved.frame};
    m_open.push_back(path);
    const json& content = f->json;
    SceneObject* root = nullptr;
    // A list is told apart by "objects" without "name", and returns null because it has no single
    // root. Anything else is one entry, so the file may itself hold an instance or another
    // include.
    if (content.is_object() && content.contains("objects") && !content.contains("name"))
    {
        CheckKeys(content, {"objects"}, "an included list");
        if (named)
        {
            // The mistake lies in the including file, so its place is put back for this one error.
            // The swap has to end before the Segment below appends to the included file's pointer.
            Place including = m_place;
            m_place = saved;
            Error("an include that names or places what it includes takes a file of one object, not a "
                  "list: '" + path + "'");
            m_place = std::move(including);
        }
        Segment list(*this, "objects");
        BuildList(content["objects"], parent);
    }
    else
        root = BuildEntry(content, parent);
    // The list's Segment is gone by here, which the restore below relies on: its destructor cuts
    // whatever pointer m_place holds at that moment to the length it saved.
    m_open.pop_back();
    m_place = std::move(saved);
    return root;
}

SceneObject* ContentBuild::BuildTemplateTree(const std::string& name, SceneObject* parent)
{
    if (std::string why = CheckContentPath(name); !why.empty())
    {
        Error("bad template name '" + name + "': " + why);
        return nullptr;
    }
    std::string path = "templates/" + name + ".json";
    // Asked before Enter, while m_place is still where the template is used, so a missing one is
    // reported there by name.
    if (const ContentFile& f = m_files.Read(path); !f.found)
    {
        Error("no template '" + name + "': " + f.error);
        return nullptr;
    }
    const ContentFile* f = Enter(path, "template");
    if (!f)
        return nullptr;
    Place saved = m_place;
    // Places hold pointers to these frames, and adding at the end of a deque does not move its
    // elements, as a growing vector would. The frame stays after the tree is built, since places
    // kept for later may still point to it.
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
                // The place stored below includes this segment, so an error in a value set here
                // names this file and its "set" entry, although the value is loaded while the
                // template's file is being built.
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
        // Nested instances push after this one, which keeps the outermost first. Popping right
        // after the tree is built keeps these values from reaching the objects that follow the
        // clone.
        m_overrides.push_back(&level);
        root = BuildTemplateTree(name, parent);
        m_overrides.pop_back();
    }
    if (!root)
        return nullptr;
    // A template whose root is itself an instance: that clone's root is this file's root too.
    if (m_place.frame && !m_place.frame->root)
        m_place.frame->root = root;
    // Claims are complete only once the whole tree is built; an entry still unclaimed matched no
    // component in it.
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
    // Counted before creation, so the object that would pass the limit is not made.
    CountPart();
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

// Writes only the keys present. Includes and instances call it after their tree is built, so the
// outer file wins: an instance with only "position" moves the clone and keeps the template's
// rotation and scale.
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
        // [2, 3] becomes (2, 3, 1), and a third number is taken as z. The elements are tested
        // first because get<float> throws on a string; a bad value leaves the scale as it was.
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
    CountPart();
    Component* c = object->AddComponent(type->create(), typeName);

    // Instances that enclose this build may set fields of the first component of this type.
    std::vector<Override*> claims;
    for (std::vector<Override>* level : m_overrides)
        for (Override& o : *level)
            if (!o.claimed && o.type == typeName)
            {
                // Each enclosing instance gives its values to one component, the first of the type
                // in build order, with an object's own components before its children's. A second
                // one finds the entry claimed and does not get them.
                o.claimed = true;
                claims.push_back(&o);
                break;
            }
    // Each field is read once, from the outermost file that sets it: a reference field read twice
    // would leave a pending binding pointing at the value it replaced.
    auto setByClaim = [&](const std::string& key, size_t before)
    {
        // The claims are ordered outermost first, so the first `before` of them are those whose
        // values win over the one being loaded.
        for (size_t i = 0; i < before && i < claims.size(); ++i)
            if (claims[i]->fields->contains(key))
                return true;
        return false;
    };
    for (auto it = j.begin(); it != j.end(); ++it)
        if (it.key() != "type" && !setByClaim(it.key(), claims.size()))
            LoadField(*c, *type, it.key(), *it);
    // Say the template has speed 1, the inner instance sets speed 2 and color, and the outer sets
    // speed 3: the template's speed was skipped above, claim 0 loads 3, and claim 1 loads only
    // color.
    for (size_t k = 0; k < claims.size(); ++k)
    {
        Place saved = m_place;
        // The value was written in the instance's file, so its errors and a "." in it belong to
        // that place, not to the template being built.
        m_place = claims[k]->place;
        for (auto it = claims[k]->fields->begin(); it != claims[k]->fields->end(); ++it)
            if (!setByClaim(it.key(), k))
                LoadField(*c, *type, it.key(), *it);
        m_place = std::move(saved);
    }
}

void ContentBuild::LoadField(Component& c, const TypeInfo& type, const std::string& key, const json& value)
{
    // What the field defers binds into `c`: a binding kept for a later part checks it is still there.
    Handle outer = m_loading;
    m_loading = c.GetHandle();
    LoadFieldOf(c, type, key, value);
    m_loading = outer;
}

void ContentBuild::LoadFieldOf(Component& c, const TypeInfo& type, const std::string& key, const json& value)
{
    Segment s(*this, key);
    // Handled before the lookup, so a registered field of this name would never be reached.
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
    // Reading JSON as the wrong type throws; that becomes an error at this field, and the
    // remaining fields still load. Stopped passes through, so a build past its limit unwinds.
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
