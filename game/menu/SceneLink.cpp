/*
 * Asks the scene host for the named scene first, so an unknown name leaves the running scene in
 * place.
 */
#include "game/menu/SceneLink.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneHost.h"

namespace game
{

void SceneLink::Open()
{
    engine::ISceneHost& e = GetScene().GetHost();
    if (!e.HasSceneNamed(scene))
        return engine::Log::Line("SceneLink: no scene named '" + scene + "'");
    e.LoadScene(scene);
}

} // namespace game
