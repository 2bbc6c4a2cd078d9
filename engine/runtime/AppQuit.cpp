/*
 * Passes a quit request from content to the scene's host.
 */
#include "engine/runtime/AppQuit.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneHost.h"

namespace engine
{

void AppQuit::Quit() { GetScene().GetHost().RequestQuit(); }

} // namespace engine
