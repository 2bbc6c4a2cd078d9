#include "app/GameLoop.h"
#include "engine/audio/AudioSystem.h"
#include "engine/input/InputSystem.h"
#include "engine/prefs/PrefStore.h"
#include "engine/render/RenderSystem.h"
#include "engine/runtime/SdlWindow.h"
#include "engine/runtime/Engine.h"
#include <chrono>

namespace app
{

namespace
{
constexpr float kHeadlessFrameSeconds = 1.0f / 60.0f;
}

GameLoop::GameLoop(engine::Engine& engine, engine::SdlWindow* window, std::vector<ScriptStep> steps,
                   long frames)
    : m_engine(engine), m_window(window), m_steps(std::move(steps)), m_frames(frames)
{
}

bool GameLoop::Step()
{
    // What start-up put off until the first frame was on the screen (a new store's file, a web
    // page's sound device) is done
    // in the frame after it, even in a run that ends after one frame. (A browser may run a few
    // frames before it presents one: the first screen's sprites come in between.)
    if (!m_openingFinished && m_frame >= 2 && AnyFramePresented())
    {
        m_openingFinished = true;
        m_engine.GetPrefs().FinishOpening();
        m_engine.GetAudio().FinishOpening();
    }
    if (m_frames >= 0 && m_frame > m_frames)
        return false;
    float seconds = kHeadlessFrameSeconds;
    if (m_window)
    {
        if (!m_window->PumpEvents(m_engine.GetInput()))
            return false;
        float passed = m_window->FrameSeconds();
        if (!m_fixedStep)
            seconds = passed;
    }
    const uint64_t presented = m_engine.GetRender().FramesPresented();
    bool input = m_window && m_window->EventsLastPumped() > 0;
    while (m_next < m_steps.size() && m_steps[m_next].frame == m_frame)
    {
        ApplyStep(m_steps[m_next++], m_engine);
        input = true;
    }
    if (m_times)
    {
        using Seconds = std::chrono::duration<double>;
        auto start = std::chrono::steady_clock::now();
        const engine::RenderSystem::DrawCost before = m_engine.GetRender().Cost();
        m_engine.RunFrame(seconds);
        m_times->Add(m_frame, Seconds(start.time_since_epoch()).count(),
                     Seconds(std::chrono::steady_clock::now() - start).count());
        m_times->AddDrawing(m_frame, before, m_engine.GetRender().Cost());
    }
    else
        m_engine.RunFrame(seconds);
    ++m_frame;
    m_still = !input && m_engine.GetRender().FramesPresented() == presented && !m_engine.GetInput().IsHeld();
    // The game asked to quit (Back on the menu's home page): that frame was the last.
    return !m_engine.IsQuitRequested();
}

bool GameLoop::AnyFramePresented() const
{
    return m_engine.GetRender().FramesPresented() > 0;
}

} // namespace app
