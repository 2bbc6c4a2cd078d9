// Opens a 1280x720 window with a vsync renderer, clears and presents `frames` times (default 1),
// then quits. With --seconds S it presents every frame for S seconds of wall time instead and
// prints the frames presented on stderr ("frames=<n> seconds=<s>"): the yardstick of idle CPU.
// Run as: sdl-baseline [frames] | sdl-baseline --seconds S
#include <SDL.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv)
{
    bool timed = argc > 2 && std::strcmp(argv[1], "--seconds") == 0;
    long frames = !timed && argc > 1 ? std::strtol(argv[1], nullptr, 10) : 1;
    double seconds = timed ? std::strtod(argv[2], nullptr) : 0.0;
    if (SDL_Init(SDL_INIT_VIDEO) != 0)
        return 1;
    SDL_Window* w = SDL_CreateWindow("baseline", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 1280, 720,
                                     SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* r = w ? SDL_CreateRenderer(w, -1, SDL_RENDERER_PRESENTVSYNC) : nullptr;
    if (!r)
        return 1;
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
        SDL_RenderPresent(r);
        ++presented;
        // Without a real vsync (a virtual display) keep to about 60 frames a second.
        SDL_Delay(16);
    }
    if (timed)
        std::fprintf(stderr, "frames=%ld seconds=%.2f\n", presented,
                     static_cast<double>(SDL_GetPerformanceCounter() - start) / hz);
    SDL_DestroyRenderer(r);
    SDL_DestroyWindow(w);
    SDL_Quit();
    return 0;
}
