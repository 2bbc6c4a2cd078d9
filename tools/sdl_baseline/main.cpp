// Opens a 1280x720 window (--size WxH: another) with a vsync renderer, clears and presents
// `frames` times (default 1), then quits. With --seconds S it presents every frame for S seconds of wall time instead and
// prints the frames presented on stderr ("frames=<n> seconds=<s>"): the yardstick of idle CPU.
// With --draw it also draws one blended pixel of a texture each frame, as any game must: a
// software GL builds its drawing pipeline for that, at a cost in time and memory that clearing
// alone never pays (a reference for the start-up figures, not their yardstick).
// Run as: sdl-baseline [--draw] [--size WxH] [frames | --seconds S]
#include <SDL.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv)
{
    bool draw = false;
    bool timed = false;
    long frames = 1;
    double seconds = 0.0;
    int width = 1280;
    int height = 720;
    for (int i = 1; i < argc; ++i)
    {
        if (std::strcmp(argv[i], "--draw") == 0)
            draw = true;
        else if (std::strcmp(argv[i], "--size") == 0 && i + 1 < argc)
        {
            if (std::sscanf(argv[++i], "%dx%d", &width, &height) != 2 || width <= 0 || height <= 0)
                return 2;
        }
        else if (std::strcmp(argv[i], "--seconds") == 0 && i + 1 < argc)
        {
            timed = true;
            seconds = std::strtod(argv[++i], nullptr);
        }
        else
            frames = std::strtol(argv[i], nullptr, 10);
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0)
        return 1;
    SDL_Window* w = SDL_CreateWindow("baseline", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width, height,
                                     SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* r = w ? SDL_CreateRenderer(w, -1, SDL_RENDERER_PRESENTVSYNC) : nullptr;
    if (!r)
        return 1;
    SDL_Texture* t =
        draw ? SDL_CreateTexture(r, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, 1, 1) : nullptr;
    if (t)
    {
        const Uint32 white = 0xffffffffu;
        SDL_UpdateTexture(t, nullptr, &white, 4);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    }
    Uint64 start = SDL_GetPerformanceCounter();
    double hz = static_cast<double>(SDL_GetPerformanceFrequency());
    long presented = 0;
    bool quit = false;
    while (!quit && (timed ? static_cast<double>(SDL_GetPerformanceCounter() - start) / hz < seconds
                           : presented < frames))
    {
        SDL_Event e;
        while (SDL_PollEvent(&e))
            quit = quit || e.type == SDL_QUIT;
        SDL_SetRenderDrawColor(r, 40, 60, 90, 255);
        SDL_RenderClear(r);
        if (t)
        {
            SDL_FRect pixel{0.0f, 0.0f, 1.0f, 1.0f};
            SDL_RenderCopyF(r, t, nullptr, &pixel);
        }
        SDL_RenderPresent(r);
        ++presented;
        // Without a real vsync (a virtual display) keep to about 60 frames a second.
        SDL_Delay(16);
    }
    if (timed)
        std::fprintf(stderr, "frames=%ld seconds=%.2f\n", presented,
                     static_cast<double>(SDL_GetPerformanceCounter() - start) / hz);
    if (t)
        SDL_DestroyTexture(t);
    SDL_DestroyRenderer(r);
    SDL_DestroyWindow(w);
    SDL_Quit();
    return 0;
}
