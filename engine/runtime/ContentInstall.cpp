/*
 * Connects the engine's scene and template callbacks to one content library, which the lambdas
 * hold by reference.
 */
#include "engine/runtime/ContentInstall.h"
#include "engine/content/ContentLoader.h"
#include "engine/runtime/Engine.h"

namespace engine
{

void InstallContent(ContentLibrary& content, Engine& engine)
{
    engine.SetSceneBuilder([&content](Scene& scene, const std::string& name) { return content.BuildScene(scene, name); });
    engine.SetTemplateBuilder([&content](Scene& scene, const std::string& name)
                              { return content.BuildTemplate(scene, name); });
    // The probe asks only whether the scene's file is found, so LoadScene can still fail after a
    // true answer.
    engine.SetSceneProbe([&content](const std::string& name)
                         { return content.GetFiles().Read("scenes/" + name + ".json").found; });
}

} // namespace engine
