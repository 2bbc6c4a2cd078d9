#include "engine/core/SceneServices.h"
#include "engine/core/Log.h"
#include <cstdlib>

namespace engine
{

void MissingSceneService(const char* service)
{
    Log::Line(std::string("a scene was asked for its ") + service + " but was given none");
    std::abort();
}

} // namespace engine
