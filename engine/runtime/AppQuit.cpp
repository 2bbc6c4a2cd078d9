#include "engine/runtime/AppQuit.h"
#include "engine/runtime/Engine.h"

namespace engine
{

void AppQuit::Quit()
{
    Engine::Current().RequestQuit();
}

} // namespace engine
