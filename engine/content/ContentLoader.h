#pragma once
#include "engine/content/ContentFiles.h"
#include "engine/core/Scene.h"
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

namespace engine
{

class ContentBuild;


/// The game's content folder as scenes and templates. Each file is parsed once; every clone of a
/// template is built from that one parse. The file format is described in docs/content.md.
class ContentLibrary
{
public:
    explicit ContentLibrary(std::string contentDir) : m_files(std::move(contentDir)) {}

    /// Builds scenes/<name>.json into `scene`, binds every reference, then runs the hooks of the
    /// built objects that are active. Errors are logged and whatever could be built stays. False
    /// (with the reason logged) when the scene could not be built: there is no such file, it cannot
    /// be read or parsed, or the build passed a limit of ContentLimits.h (nothing of it stays then).
    /// The files' later includes are left to the scene (Scene::BuildLaterParts), built the same way.
    bool BuildScene(Scene& scene, const std::string& name);
    /// Clones templates/<name>.json into `scene` as a new root with its references bound; no hooks
    /// run (the caller activates it). Errors are logged; nullptr when the template cannot be read.
    SceneObject* BuildTemplate(Scene& scene, const std::string& name);

    /// As BuildScene, but collects the errors instead of logging them and runs no hooks; later
    /// includes are built at once. False only when there is no such scene.
    bool LoadScene(Scene& scene, const std::string& name, std::vector<std::string>& errors);
    /// As BuildTemplate, but collects the errors instead of logging them. A clone that passes a
    /// limit is taken out again (nullptr). With `sceneKnown` false
    /// (a template checked on its own) unresolved paths into the scene are not errors.
    SceneObject* LoadTemplate(Scene& scene, const std::string& name, std::vector<std::string>& errors,
                              bool sceneKnown = true);

    /// Reads and parses scenes/<name>.json and every file that it includes or names as a template,
    /// and theirs in turn, so that building the scene finds them parsed (templates that behaviours
    /// clone by a field are read when first cloned). Nothing is built and nothing is logged. May run
    /// on another thread while nothing else uses the library.
    void Preload(const std::string& sceneName);


    ContentFiles& GetFiles() { return m_files; }

private:
    enum class Outcome
    {
        Missing,
        Stopped,
        Failed,
        Built
    };
    Outcome Load(ContentBuild& build, const std::string& name, std::vector<std::string>& errors,
                 std::vector<SceneObject*>* built);
    struct KeptBuild;
    /// Builds what `kept` left for later into `scene`, logs its errors and runs its hooks.
    void BuildLaterParts(Scene& scene, KeptBuild& kept);
    /// Logs each fault once a run: a level met again on a retry, or in another scene that includes
    /// it, is the same fault.
    void LogOnce(const std::vector<std::string>& errors);
    ContentFiles m_files;
    std::unordered_set<std::string> m_logged;
};

} // namespace engine
