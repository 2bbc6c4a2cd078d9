#include "engine/core/SceneServices.h"
#include "engine/core/Log.h"
#include <cstdio>
#include <cstdlib>
#include <string>

namespace engine
{

void MissingSceneService(const char* service)
{
    std::string why = std::string("a scene was asked for its ") + service + " but was given none";
    Log::Line(why);
    // Also straight to stderr: a quiet log (tests, benchmarks) would hide why the run ends.
    std::fprintf(stderr, "%s\n", why.c_str());
    std::abort();
}

} // namespace engine
