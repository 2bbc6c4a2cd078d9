#pragma once
#include "engine/content/ContentFiles.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeRegistry.h"
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace engine
{

/// One build of content into a scene: creates the objects and components of a scene or template
/// file, loads their fields, then binds the references once everything exists. It runs no hooks.
/// Errors read "file: /json/pointer: what was expected".
class ContentBuild final : public BindContext
{
public:
    ContentBuild(ContentFiles& files, Scene& scene, std::vector<std::string>& errors);

    /// Builds scenes/<name>.json; false when there is no such file (nothing recorded then).
    bool BuildScene(const std::string& name);
    /// Builds a clone of templates/<name>.json as a new root; nullptr when it cannot be read.
    SceneObject* BuildTemplate(const std::string& name);
    /// For checking a template on its own: scene paths (not starting with '.') that do not resolve
    /// are not errors, since the scene a clone lands in is not known.
    void SetSceneUnknown() { m_sceneKnown = false; }
    /// Binds every deferred reference; call once after the Build calls. A reference into a later
    /// include (below) waits for it, unreported.
    void Finish();
    /// Whether the scene holds later includes ({"includeLater": path}) not built yet.
    bool HasLaterParts() const { return !m_later.empty(); }
    /// Builds the later includes' files where they stand (their objects join the parent after the
    /// children it has), then binds the references that waited for them and theirs. Their objects
    /// are in GetBuilt() from the size it had before the call. Once; call after Finish.
    void BuildLaterParts();
    /// Builds later includes as includes, at once (a content check sees the whole scene).
    void BuildLaterPartsAtOnce() { m_laterAtOnce = true; }
    /// Every object created, parents before children.
    const std::vector<SceneObject*>& GetBuilt() const { return m_built; }
    /// Thrown (not a std::exception, so that no field loader takes it) when the build passes a limit
    /// of ContentLimits.h; the error is recorded first.
    struct Stopped
    {
    };
    /// Whether the file built could not be read or parsed, or the build was stopped.
    bool Failed() const { return m_failed; }
    /// After a stopped build: switches off and destroys (at the end of the frame) every root object
    /// it made, whose hooks never ran; nothing of it is left to draw or run. With `from`, only what
    /// it made from GetBuilt()[from] on (a stopped BuildLaterParts).
    void Discard(size_t from = 0);

    void Error(const std::string& what) override;
    void Defer(std::function<void()> fn) override;
    SceneObject* FindObject(const std::string& path) override;
    bool AssetExists(const std::string& kind, const std::string& name) override;
    const SceneServices* Services() override { return &m_scene.Services(); }

private:
    /// A template file being cloned; its root is what "." means in that file.
    struct Frame
    {
        std::string name;
        SceneObject* root = nullptr;
    };
    /// Where in the content the build is: the file, the JSON pointer, the template frame.
    struct Place
    {
        std::string file;
        std::string pointer;
        Frame* frame = nullptr;
    };
    /// Field values a template instance sets on the first component of a type in its clone.
    struct Override
    {
        std::string type;
        const nlohmann::json* fields = nullptr;
        Place place;
        bool claimed = false;
    };
    struct Deferred
    {
        std::function<void()> fn;
        Place place;
        Handle owner; ///< the component whose field it binds, if any
    };
    /// A later include: where its objects go, and where it was written.
    struct LaterPart
    {
        Handle parent; ///< none for the scene's roots
        std::string path;
        Place place;
    };
    /// Appends a pointer segment for its lifetime.
    class Segment
    {
    public:
        Segment(ContentBuild& b, std::string_view key);
        Segment(ContentBuild& b, size_t index);
        ~Segment() { m_b.m_place.pointer.resize(m_length); }

    private:
        ContentBuild& m_b;
        size_t m_length;
    };

    void BuildList(const nlohmann::json& list, SceneObject* parent);
    /// The root object the entry made; nullptr for a list, a folder or an entry that failed.
    SceneObject* BuildEntry(const nlohmann::json& j, SceneObject* parent);
    SceneObject* BuildEntryAt(const nlohmann::json& j, SceneObject* parent);
    SceneObject* BuildObject(const nlohmann::json& j, SceneObject* parent);
    SceneObject* BuildInstance(const nlohmann::json& j, SceneObject* parent);
    SceneObject* BuildTemplateTree(const std::string& name, SceneObject* parent);
    SceneObject* BuildInclude(const nlohmann::json& j, SceneObject* parent);
    void BuildLaterInclude(const nlohmann::json& j, SceneObject* parent);
    /// Whether a scene path that does not resolve leads into a later include not built yet.
    bool IntoLaterPart(const std::string& path) const;
    void BuildFolderInclude(const nlohmann::json& j, SceneObject* parent);
    /// Builds the file at `path` in place of an include; its root when it holds one entry.
    SceneObject* IncludeFile(const std::string& path, SceneObject* parent, bool named);
    void BuildComponent(const nlohmann::json& j, SceneObject* object);
    void LoadField(Component& c, const TypeInfo& type, const std::string& key, const nlohmann::json& value);
    void LoadFieldOf(Component& c, const TypeInfo& type, const std::string& key, const nlohmann::json& value);
    void ApplyCommon(const nlohmann::json& j, SceneObject* o);
    bool CheckKeys(const nlohmann::json& j, std::initializer_list<std::string_view> allowed,
                   const char* what);
    const ContentFile* Enter(const std::string& path, const char* kind);
    /// Whether the file is written in the format this game reads; reports it when not.
    bool KnownFormat(const std::string& path, const ContentFile& f);
    /// Counts an object or component made; past kMaxBuildParts the build stops.
    void CountPart();
    [[noreturn]] void Stop(const std::string& what);
    void FileError(const std::string& file, const std::string& what);
    /// Scene::Find over an index of the roots: binding looks up thousands of scene paths, and
    /// each look-up scanned every object of the scene for its root.
    SceneObject* FindInScene(const std::string& path);

    ContentFiles& m_files;
    Scene& m_scene;
    std::vector<std::string>& m_errors;
    std::unordered_set<std::string> m_seen;
    Place m_place;
    std::deque<Frame> m_frames;
    std::vector<std::vector<Override>*> m_overrides; ///< outermost instance first
    std::vector<std::string> m_open;                 ///< files being built, for cycles
    std::vector<Deferred> m_deferred;
    std::vector<LaterPart> m_later;
    std::vector<Deferred> m_waiting;  ///< bindings into later parts, run when those are built
    Handle m_loading;                 ///< the component whose fields are being read
    bool m_waits = false;             ///< the binding running looked into a later part
    bool m_laterAtOnce = false;
    std::vector<SceneObject*> m_built;
    /// The first live root of each name, as Scene::Find takes it; made again when objects were
    /// added (a build destroys none, and runs no hooks that could).
    std::unordered_map<std::string, SceneObject*> m_roots;
    size_t m_rootsMadeAt = static_cast<size_t>(-1); ///< the scene's object count then
    int m_depth = 0;
    size_t m_bytes = 0; ///< of the files entered, each time it is entered
    size_t m_parts = 0; ///< objects and components made
    bool m_sceneKnown = true;
    bool m_failed = false;
};

} // namespace engine
