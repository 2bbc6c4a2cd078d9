#include "game/menu/SceneLink.h"
#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"

namespace game
{

void SceneLink::Open()
{
    engine::Engine& e = engine::Engine::Current();
    if (!e.HasSceneNamed(scene))
        return engine::Log::Line("SceneLink: no scene named '" + scene + "'");
    e.LoadScene(scene);
}

} // namespace game
