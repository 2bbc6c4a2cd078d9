// The bookkeeping side of a content build: places, errors, deferred bindings, reference look-ups.
#include "engine/content/ContentBuild.h"
#include "engine/content/ContentLimits.h"
#include <algorithm>
#include <charconv>

namespace engine
{

using nlohmann::json;

static void AppendEscaped(std::string& out, std::string_view key)
{
    // JSON pointer escaping, so that a key with '/' still reads back unambiguously. Almost every key
    // has neither character: it goes in whole (a segment is made for every key the build reads).
    if (std::none_of(key.begin(), key.end(), [](char c) { return c == '~' || c == '/'; }))
    {
        out += key;
        return;
    }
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
    char digits[24];
    auto end = std::to_chars(digits, digits + sizeof digits, index).ptr;
    b.m_place.pointer += '/';
    b.m_place.pointer.append(digits, end);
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
    m_deferred.push_back({std::move(fn), m_place, m_loading});
}

void ContentBuild::Finish()
{
    // Names are final now (an instance names its clone after building it): index the roots anew.
    m_rootsMadeAt = static_cast<size_t>(-1);
    // Deferred work may defer more; walk by index and take each item out before running it.
    for (size_t i = 0; i < m_deferred.size(); ++i)
    {
        Deferred d = std::move(m_deferred[i]);
        m_place = std::move(d.place);
        m_waits = false;
        try
        {
            d.fn();
        }
        catch (const std::exception& e)
        {
            Error(std::string("could not bind: ") + e.what());
        }
        // Only a binding that waits for a later part keeps its place (the binding leaves it as it found it).
        if (m_waits)
        {
            d.place = m_place;
            m_waiting.push_back(std::move(d));
        }
    }
    m_waits = false;
    m_deferred.clear();
    m_place = {};
}

void ContentBuild::BuildLaterParts()
{
    std::vector<LaterPart> parts;
    parts.swap(m_later);
    // A later file's own later includes are built with it.
    m_laterAtOnce = true;
    for (const LaterPart& part : parts)
    {
        SceneObject* parent = nullptr;
        if (part.parent != Handle{})
        {
            parent = dynamic_cast<SceneObject*>(ObjectTable::Get().Resolve(part.parent));
            // Its place was destroyed meanwhile: what would have gone there goes with it.
            if (!parent || parent->IsDestroyPending())
                continue;
        }
        m_place = part.place;
        IncludeFile(part.path, parent, false);
    }
    m_place = {};
    // The bindings that waited bind first, as they would have before the new parts' own; one
    // whose component was destroyed meanwhile has nothing left to bind into.
    std::vector<Deferred> fresh;
    fresh.swap(m_deferred);
    for (Deferred& d : m_waiting)
        if (d.owner == Handle{} || ObjectTable::Get().Resolve(d.owner))
            m_deferred.push_back(std::move(d));
    m_waiting.clear();
    for (Deferred& d : fresh)
        m_deferred.push_back(std::move(d));
    Finish();
}

bool ContentBuild::IntoLaterPart(const std::string& path) const
{
    std::string_view p(path);
    if (!p.empty() && p[0] == '/')
        p.remove_prefix(1);
    for (const LaterPart& part : m_later)
    {
        // At the roots, any path may lead into it.
        if (part.parent == Handle{})
            return true;
        // The path is taken now: names are final once the build is.
        auto* parent = dynamic_cast<SceneObject*>(ObjectTable::Get().Resolve(part.parent));
        if (!parent)
            continue;
        std::string at = parent->GetPath();
        if (p.size() > at.size() && p.compare(0, at.size(), at) == 0 && p[at.size()] == '/')
            return true;
    }
    return false;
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
    SceneObject* o = FindInScene(path);
    if (!o && IntoLaterPart(path))
    {
        m_waits = true;
        return nullptr;
    }
    if (!o && m_sceneKnown)
        Error("no object at '" + path + "' in scene '" + m_scene.GetName() + "'");
    return o;
}

SceneObject* ContentBuild::FindInScene(const std::string& path)
{
    const auto& objects = m_scene.GetObjects();
    if (m_rootsMadeAt != objects.size())
    {
        m_roots.clear();
        for (const auto& o : objects)
            if (!o->transform.GetParent() && !o->IsDestroyPending())
                m_roots.try_emplace(o->name, o.get());
        m_rootsMadeAt = objects.size();
    }
    std::string_view p(path);
    if (!p.empty() && p[0] == '/')
        p.remove_prefix(1);
    size_t slash = p.find('/');
    auto it = m_roots.find(std::string(p.substr(0, slash)));
    if (it == m_roots.end())
        return nullptr;
    return slash == std::string_view::npos ? it->second : it->second->FindChild(std::string(p.substr(slash + 1)));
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
    if (m_open.size() >= kMaxContentNesting)
    {
        Error("includes and templates are nested too deeply");
        return nullptr;
    }
    const ContentFile& f = m_files.Read(path);
    if (!f.found)
        Error(f.error);
    else if (!f.parsed)
        FileError(path, f.error);
    if (!f.parsed || !KnownFormat(path, f))
        return nullptr;
    // Includes and templates may repeat one another: what they expand to is bounded, not the files.
    m_bytes += f.bytes;
    if (m_bytes > kMaxBuildBytes)
        Stop("entering '" + path + "' takes the build past " + std::to_string(kMaxBuildBytes >> 20) +
             " MB of content (a file counts each time it is included or cloned)");
    return &f;
}

bool ContentBuild::KnownFormat(const std::string& path, const ContentFile& f)
{
    // A file of another shape (not an object) is reported by what reads it.
    if (!f.json.is_object() || f.format == kContentFormat)
        return true;
    Place saved = m_place;
    m_place = {path, f.format.is_null() ? "" : "/format", nullptr};
    if (f.format.is_null())
        Error("expected \"format\": " + std::to_string(kContentFormat) +
              " first in the file, the version of the content format it is written in "
              "(tools/content/upgrade_content.py adds it)");
    else
        Error("format " + f.format.dump() + " is not one this game reads; it reads format " +
              std::to_string(kContentFormat));
    m_place = std::move(saved);
    return false;
}

void ContentBuild::CountPart()
{
    if (++m_parts > kMaxBuildParts)
        Stop("the build makes more than " + std::to_string(kMaxBuildParts) + " objects and components");
}

void ContentBuild::Stop(const std::string& what)
{
    std::string root = m_open.empty() ? std::string() : " of '" + m_open.front() + "'";
    Error(what + "; building" + root + " stopped");
    m_failed = true;
    throw Stopped{};
}

void ContentBuild::Discard(size_t from)
{
    // The tops of what it made: roots, or (later parts) children of objects made before.
    std::unordered_set<const SceneObject*> made(m_built.begin() + static_cast<std::ptrdiff_t>(from), m_built.end());
    for (size_t i = from; i < m_built.size(); ++i)
    {
        SceneObject* o = m_built[i];
        const Transform* parent = o->transform.GetParent();
        if (parent && made.count(parent->GetOwner()))
            continue;
        o->SetActiveFlagNoHooks(false);
        m_scene.Destroy(o);
    }
}

} // namespace engine
