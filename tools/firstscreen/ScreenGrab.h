// The whole X screen (the root window with every window on it) as 0xRRGGBB pixels, row by row.
// Grabs go through shared memory (MIT-SHM) when the server offers it, so one costs about one copy
// of the screen; otherwise through XGetImage.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

class ScreenGrab
{
public:
    // Opens $DISPLAY; throws std::runtime_error when it cannot.
    ScreenGrab();
    ~ScreenGrab();
    ScreenGrab(const ScreenGrab&) = delete;
    ScreenGrab& operator=(const ScreenGrab&) = delete;

    int Width() const;
    int Height() const;
    // Fills `pixels` (Width() x Height()) with the screen as it is now.
    void Grab(std::vector<std::uint32_t>& pixels);

private:
    struct State;
    std::unique_ptr<State> state_;
};
