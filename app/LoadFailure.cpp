/*
 * Sets the engine's scene builder so that a scene which fails to build is replaced by a message.
 * When BuildScene returns false, the builder sets the caller's flag, logs the reason and gives the
 * same scene a camera, a canvas and two lines of text.
 */
#include "app/LoadFailure.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/runtime/ContentInstall.h"

namespace app
{

namespace
{
// y is the offset from the parent canvas, and the text box is one and a half times the font size
// high: 44 gives 66.
void AddLine(engine::SceneObject* canvas, engine::Scene& scene, const std::string& words, float y, float size)
{
    engine::SceneObject* line = scene.CreateObject("Line", canvas);
    line->transform.localPosition = {0.0f, y, 0.0f};
    auto* text = line->AddComponent<engine::Text>("Text");
    text->text = words;
    text->fontSize = size;
    text->color = {1.0f, 1.0f, 1.0f, 1.0f};
    text->size = {1200.0f, size * 1.5f};
}

/// The scene a player sees instead of one that could not be built: the log says why.
void ShowLoadFailure(engine::Scene& scene, const std::string& name)
{
    engine::SceneObject* camera = scene.CreateObject("Camera");
    camera->AddComponent<engine::Camera>("Camera")->backgroundColor = {0.08f, 0.10f, 0.16f, 1.0f};
    engine::SceneObject* canvas = scene.CreateObject("Canvas");
    canvas->AddComponent<engine::Canvas>("Canvas");
    AddLine(canvas, scene, "The game's files are damaged", 30.0f, 44.0f);
    AddLine(canvas, scene, "'" + name + "' could not be loaded. Please reinstall the game.", -30.0f, 26.0f);
    engine::Scene::Activate({camera, canvas});
}
} // namespace

void InstallContent(engine::ContentLibrary& content, engine::Engine& engine, bool& failed)
{
    engine::InstallContent(content, engine);
    // The lambda holds references to content, engine and failed, so all three must outlive the
    // last scene load.
    engine.SetSceneBuilder(
        [&content, &engine, &failed](engine::Scene& scene, const std::string& name)
        {
            if (content.BuildScene(scene, name))
                return true;
            failed = true;
            engine::Log::Line(engine.HasSceneNamed(name) ? "scene '" + name + "' could not be loaded"
                                                         : "no scene named '" + name + "'");
            ShowLoadFailure(scene, name);
            // The message counts as a built scene, so the engine gets true here too; the caller
            // learns of the failure through failed.
            return true;
        });
}

} // namespace app
