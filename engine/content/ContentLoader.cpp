#include "engine/content/ContentLoader.h"
#include "engine/content/ContentBuild.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include <unordered_set>
#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace engine
{

/// Adds the files that a file includes or instantiates, at any depth of its tree (as its parse
/// noted them), and the files of the folders it includes.
static void AddNamedFiles(const ContentFile& file, ContentFiles& files, std::vector<std::string>& out)
{
    std::vector<std::string> listed;
    std::string why;
    out.insert(out.end(), file.names.includes.begin(), file.names.includes.end());
    for (const std::string& folder : file.names.folders)
        if (files.ListFolder(folder, listed, why))
            out.insert(out.end(), listed.begin(), listed.end());
    for (const std::string& name : file.names.templates)
        out.push_back("templates/" + name + ".json");
}

void ContentLibrary::Preload(const std::string& sceneName)
{
    std::vector<std::string> todo{"scenes/" + sceneName + ".json"};
    std::unordered_set<std::string> seen(todo.begin(), todo.end());
    std::vector<std::string> named;
    try
    {
        while (!todo.empty())
        {
            std::string path = std::move(todo.back());
            todo.pop_back();
            const ContentFile& file = m_files.Read(path);
            if (!file.parsed)
                continue;
            named.clear();
            AddNamedFiles(file, m_files, named);
            for (std::string& next : named)
                if (seen.insert(next).second)
                    todo.push_back(std::move(next));
        }
    }
    catch (const std::exception&)
    {
        // Only a head start: the build reads what is missing and reports what goes wrong.
    }
}

/// A scene's build kept for its later includes, with the errors they make until they are logged.
struct ContentLibrary::KeptBuild
{
    std::vector<std::string> errors;
    ContentBuild build;
    KeptBuild(ContentFiles& files, Scene& scene) : build(files, scene, errors) {}
};

ContentLibrary::Outcome ContentLibrary::Load(ContentBuild& build, const std::string& name,
                                             std::vector<std::string>& errors, std::vector<SceneObject*>* built)
{
    bool found = false;
    bool stopped = false;
    try
    {
        found = build.BuildScene(name);
        build.Finish();
    }
    catch (const ContentBuild::Stopped&)
    {
        found = stopped = true;
    }
    catch (const std::exception& e)
    {
        // Content is input: a component that throws while loading stops this build, not the game.
        errors.push_back("scenes/" + name + ".json: building stopped: " + e.what());
        found = stopped = true;
    }
    if (stopped)
        build.Discard();
    else if (built)
        *built = build.GetBuilt();
    if (!found)
        return Outcome::Missing;
    if (stopped)
        return Outcome::Stopped;
    return build.Failed() ? Outcome::Failed : Outcome::Built;
}

bool ContentLibrary::LoadScene(Scene& scene, const std::string& name, std::vector<std::string>& errors)
{
    ContentBuild build(m_files, scene, errors);
    build.BuildLaterPartsAtOnce();
    return Load(build, name, errors, nullptr) != Outcome::Missing;
}

bool ContentLibrary::BuildScene(Scene& scene, const std::string& name)
{
    auto kept = std::make_shared<KeptBuild>(m_files, scene);
    std::vector<std::string>& errors = kept->errors;
    std::vector<SceneObject*> built;
    Outcome outcome = Load(kept->build, name, errors, &built);
    // A scene and the files it includes are built once per load, while templates are cloned all
    // through a run: only the templates stay parsed. The game scene's levels are most of the
    // content, and their parsed form would otherwise stay resident beside the objects built from it.
    m_files.ForgetAllBut("templates");
#ifdef __GLIBC__
    malloc_trim(0); // hand the freed pages back before the first frame's textures are made
#endif
    LogOnce(errors);
    errors.clear();
    if (outcome != Outcome::Stopped && kept->build.HasLaterParts())
        scene.SetLaterParts([this, kept, &scene] { BuildLaterParts(scene, *kept); });
    Scene::Activate(built);
    return outcome == Outcome::Built;
}

void ContentLibrary::BuildLaterParts(Scene& scene, KeptBuild& kept)
{
    size_t from = kept.build.GetBuilt().size();
    bool stopped = false;
    try
    {
        kept.build.BuildLaterParts();
    }
    catch (const ContentBuild::Stopped&)
    {
        stopped = true;
    }
    catch (const std::exception& e)
    {
        kept.errors.push_back("scenes/" + scene.GetName() + ".json: building its later parts stopped: " + e.what());
        stopped = true;
    }
    if (stopped)
        kept.build.Discard(from);
    m_files.ForgetAllBut("templates");
    LogOnce(kept.errors);
    kept.errors.clear();
    if (!stopped)
    {
        const std::vector<SceneObject*>& all = kept.build.GetBuilt();
        Scene::Activate({all.begin() + static_cast<std::ptrdiff_t>(from), all.end()});
    }
}

SceneObject* ContentLibrary::LoadTemplate(Scene& scene, const std::string& name,
                                          std::vector<std::string>& errors, bool sceneKnown)
{
    ContentBuild build(m_files, scene, errors);
    if (!sceneKnown)
        build.SetSceneUnknown();
    SceneObject* root = nullptr;
    try
    {
        root = build.BuildTemplate(name);
        build.Finish();
        return root;
    }
    catch (const ContentBuild::Stopped&)
    {
    }
    catch (const std::exception& e)
    {
        errors.push_back("templates/" + name + ".json: building stopped: " + e.what());
    }
    build.Discard();
    return nullptr;
}

SceneObject* ContentLibrary::BuildTemplate(Scene& scene, const std::string& name)
{
    std::vector<std::string> errors;
    SceneObject* root = LoadTemplate(scene, name, errors);
    LogOnce(errors);
    return root;
}

void ContentLibrary::LogOnce(const std::vector<std::string>& errors)
{
    for (const std::string& e : errors)
        if (m_logged.insert(e).second)
            Log::Line(e);
}

} // namespace engine
