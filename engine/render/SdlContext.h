#pragma once

struct SDL_Window;
struct SDL_Renderer;

namespace engine
{

/// The desktop window and its renderer, shared by the window object and the render system so
/// that either may be destroyed first; SDL video goes when the last owner lets go.
struct SdlContext
{
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    bool vsync = false; ///< the renderer reported vertical sync
    bool ttf = false;   ///< SDL_ttf was started by this context
    bool redraw = true; ///< the window lost or changed what it shows: draw the next frame whatever it holds
    SdlContext() = default;
    SdlContext(const SdlContext&) = delete;
    SdlContext& operator=(const SdlContext&) = delete;
    ~SdlContext();
};

} // namespace engine
