#include "engine/content/ContentChecker.h"
#include "engine/content/ContentLoader.h"
#include <algorithm>
#include <filesystem>
#include <unordered_set>

namespace engine
{

namespace fs = std::filesystem;

namespace
{
struct NamedCheck
{
    std::string name;
    ContentCheck check;
};

/// The library CheckAll reads, while it runs.
ContentLibrary* g_checking = nullptr;

std::vector<NamedCheck>& Checks()
{
    static std::vector<NamedCheck> checks;
    return checks;
}

/// Names of the .json files below `dir`, relative to it and without the extension, sorted. A
/// folder that cannot be walked (no permission) is reported instead.
std::vector<std::string> JsonNames(const fs::path& dir, bool recursive, std::vector<std::string>& errors)
{
    std::vector<std::string> names;
    std::error_code ec;
    if (!fs::is_directory(dir, ec))
        return names;
    auto add = [&](const fs::directory_entry& e)
    {
        if (e.path().extension() == ".json" && !e.is_directory(ec))
            names.push_back(fs::relative(e.path(), dir).replace_extension().generic_string());
    };
    try
    {
        if (recursive)
            for (auto& e : fs::recursive_directory_iterator(dir))
                add(e);
        else
            for (auto& e : fs::directory_iterator(dir))
                add(e);
    }
    catch (const fs::filesystem_error& e)
    {
        errors.push_back(dir.filename().string() + ": cannot list the folder: " + e.code().message());
    }
    std::sort(names.begin(), names.end());
    return names;
}

/// What rules reported, without the file: two scenes that include the same level meet its faults
/// twice, and each is reported once, under the first of them.
using Reported = std::unordered_set<std::string>;

void RunChecks(Scene& scene, const std::string& sceneName, const std::string& file,
               std::vector<std::string>& errors, Reported& reported)
{
    for (const NamedCheck& c : Checks())
    {
        std::vector<std::string> found;
        try
        {
            c.check(scene, sceneName, found);
        }
        catch (const std::exception& e)
        {
            found.push_back(std::string("the rule failed: ") + e.what());
        }
        for (const std::string& f : found)
            if (reported.insert(c.name + ": " + f).second)
                errors.push_back(file + ": " + c.name + ": " + f);
    }
}
} // namespace

void AddContentCheck(std::string name, ContentCheck check)
{
    RemoveContentCheck(name);
    Checks().push_back({std::move(name), std::move(check)});
}

SceneObject* BuildTemplateForCheck(Scene& scene, const std::string& name)
{
    if (!g_checking)
        return nullptr;
    std::vector<std::string> ignored;
    return g_checking->LoadTemplate(scene, name, ignored, false);
}

bool BuildSceneForCheck(Scene& scene, const std::string& name)
{
    if (!g_checking)
        return false;
    std::vector<std::string> ignored;
    return g_checking->LoadScene(scene, name, ignored);
}

ContentFiles* ContentFilesForCheck()
{
    return g_checking ? &g_checking->GetFiles() : nullptr;
}

void RemoveContentCheck(const std::string& name)
{
    std::erase_if(Checks(), [&](const NamedCheck& c) { return c.name == name; });
}

std::vector<std::string> CheckAll(const std::string& contentDir)
{
    std::vector<std::string> errors;
    std::error_code ec;
    if (!fs::is_directory(contentDir, ec))
        return {"the content folder '" + contentDir + "' does not exist"};
    ContentLibrary library(contentDir);
    ContentLibrary* outer = g_checking;
    g_checking = &library;
    struct Restore
    {
        ContentLibrary* to;
        ~Restore() { g_checking = to; }
    } restore{outer};

    // Each file is checked on its own: whatever goes wrong in one is reported under its name.
    auto guarded = [&](const std::string& file, const std::function<void()>& check)
    {
        try
        {
            check();
        }
        catch (const std::exception& e)
        {
            errors.push_back(file + ": checking stopped: " + e.what());
        }
    };
    Reported reported;
    for (const std::string& name : JsonNames(fs::path(contentDir) / "scenes", false, errors))
    {
        std::string file = "scenes/" + name + ".json";
        guarded(file, [&] {
            Scene scene(name);
            if (!library.LoadScene(scene, name, errors))
                errors.push_back(file + ": " + library.GetFiles().Read(file).error);
            RunChecks(scene, name, file, errors, reported);
        });
    }
    for (const std::string& name : JsonNames(fs::path(contentDir) / "templates", true, errors))
    {
        std::string file = "templates/" + name + ".json";
        guarded(file, [&] {
            std::string sceneName = "template:" + name;
            Scene scene(sceneName);
            // On its own a template has no scene around it: its scene paths are checked where it is
            // used.
            if (library.LoadTemplate(scene, name, errors, false))
                RunChecks(scene, sceneName, file, errors, reported);
        });
    }
    // A file that several scenes include is built with each of them: one fault, one line.
    std::unordered_set<std::string> seen;
    std::erase_if(errors, [&](const std::string& e) { return !seen.insert(e).second; });
    return errors;
}

} // namespace engine
