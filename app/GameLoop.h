#pragma once
#include "app/FrameTimes.h"
#include "app/Script.h"
#include <optional>
#include <vector>

namespace engine
{
class Engine;
class SdlWindow;
} // namespace engine

namespace app
{

/// The game's frames, one per Step. The desktop's loop calls Step until it returns false and
/// paces the frames with the window; a browser calls it once per animation frame, which paces them.
class GameLoop
{
public:
    /// Frames of `engine` in `window` (null: headless, 1/60 s each), with the script `steps` applied
    /// before the frames they name; `frames` frames in all (-1: until the window closes).
    GameLoop(engine::Engine& engine, engine::SdlWindow* window, std::vector<ScriptStep> steps, long frames);

    /// Runs the next frame; false when the game asked to quit during it, and false, running none,
    /// once every frame has run or the window was closed.
    bool Step();

    /// Whether the last frame changed nothing the player sees or does: it took no event, presented
    /// nothing and no pointer is held. A browser may then call Step less often.
    bool LastFrameStill() const { return m_still; }
    /// Whether a frame has been presented yet (a browser waits for the first screen's sprites).
    bool AnyFramePresented() const;

    /// In a window too, each frame steps the game 1/60 s, whatever time passed (`--fixed-step`): a
    /// script then plays as it does headless, on any machine and in a browser.
    void UseFixedStep() { m_fixedStep = true; }

    /// Times the work of every frame from `first` on (`--frame-times`).
    void TimeFramesFrom(long first) { m_times.emplace(first); }
    /// What was timed; null unless TimeFramesFrom was called.
    const FrameTimes* Times() const { return m_times ? &*m_times : nullptr; }

private:
    engine::Engine& m_engine;
    engine::SdlWindow* m_window;
    std::vector<ScriptStep> m_steps; ///< sorted by frame
    size_t m_next = 0;               ///< the first step not yet applied
    long m_frames;
    long m_frame = 1; ///< the frame Step runs next (frames count from 1)
    std::optional<FrameTimes> m_times;
    bool m_fixedStep = false;
    bool m_still = false;
    bool m_openingFinished = false;
};

} // namespace app
