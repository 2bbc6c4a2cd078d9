#include "engine/render/SdlContext.h"
#include <SDL.h>
#include <SDL_ttf.h>

namespace engine
{

SdlContext::~SdlContext()
{
    if (renderer)
        SDL_DestroyRenderer(renderer);
    if (window)
        SDL_DestroyWindow(window);
    if (ttf)
        TTF_Quit();
    // Only what the window started: the audio device keeps its own subsystem.
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

} // namespace engine
