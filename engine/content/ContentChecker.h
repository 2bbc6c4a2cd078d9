#pragma once
#include "engine/content/ContentFiles.h"
#include "engine/core/Scene.h"
#include <functional>
#include <string>
#include <vector>

namespace engine
{

/// A rule on built content. `sceneName` is the scene's name, or "template:<Name>" for a template
/// built on its own; the rule appends one message per problem it finds.
using ContentCheck =
    std::function<void(Scene& scene, const std::string& sceneName, std::vector<std::string>& errors)>;

/// Adds a rule that CheckAll runs on every built scene and template; a rule of the same name is
/// replaced.
void AddContentCheck(std::string name, ContentCheck check);
/// Removes the rule of that name, if any.
void RemoveContentCheck(const std::string& name);

/// Builds every scene (content/scenes/*.json) and every template (content/templates/**/*.json) into
/// a throwaway scene, without running hooks, and runs the added rules on each. Returns every
/// problem as "file: /place: what" (rule messages as "file: rule: message"); empty when all is well.
/// Makes a headless engine for the duration when none exists.
std::vector<std::string> CheckAll(const std::string& contentDir);

/// For rules that look inside a template that a scene names: while CheckAll runs, builds a clone
/// of the template into `scene` (no hooks run, its errors are reported where the template itself
/// is checked) and returns its root; nullptr outside CheckAll or when there is no such template.
SceneObject* BuildTemplateForCheck(Scene& scene, const std::string& name);

/// For rules that compare one scene with another: while CheckAll runs, builds the scene `name`
/// into `scene` (no hooks run, its errors are reported where that scene itself is checked); false
/// outside CheckAll or when there is no such scene.
bool BuildSceneForCheck(Scene& scene, const std::string& name);

/// For rules that read content files as written (a level's layout, not what it builds): while
/// CheckAll runs, the content folder it checks, each file parsed once; nullptr outside CheckAll.
ContentFiles* ContentFilesForCheck();

} // namespace engine
