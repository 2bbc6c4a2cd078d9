#pragma once
#include "engine/core/Math.h"
#include "engine/input/InputSystem.h"
#include "engine/input/TouchFingers.h"
#include "engine/render/SdlContext.h"
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

struct SDL_KeyboardEvent;

namespace engine
{

class InputSystem;
class RenderSystem;

/// The desktop (and phone) window: starts SDL video and events, opens a resizable, high-DPI aware
/// window with a renderer that draws the logical screen (engine::Screen) in the window's own shape,
/// turns mouse and touch into the one pointer of the input system, and paces frames.
/// The app's loop:
///     auto window = SdlWindow::Create(1280, 720, "Game");  // nullptr: no display, run headless
///     services.render = window->MakeRenderSystem();
///     while (window->PumpEvents(engine.GetInput())) { engine.RunFrame(window->FrameSeconds());
///                                                     window->PaceFrame(); }
/// Starting the renderer is the slowest step of start-up (a software GL builds its pipeline), so a
/// game may open the window first and start the renderer while other start-up work runs:
///     auto window = SdlWindow::Open(1280, 720, "Game");
///     services.render = window->MakeRenderSystem();     // draws once the renderer exists
///     ...build the first scene...
///     services.render->Prepare(scene, [&] { window->CreateRenderer(); });
/// The window and the render system share the SDL renderer, so either may be destroyed first.
class SdlWindow
{
public:
    /// What the platform says of the app's life, beyond input.
    enum class AppEvent
    {
        Background,  ///< off the screen: another app in front, the window minimised or hidden
        Foreground,  ///< on the screen again
        Portrait,    ///< the screen turned portrait: the game is hidden behind the hint to turn it
        LowMemory,   ///< the system is short of memory
        Terminating, ///< the system is ending the app (PumpEvents then returns false as well)
        Reload       ///< F5 or Ctrl+R: the scene asked to be read again from its files (a designer's key)
    };

    /// Opens the window titled `title` at `width` x `height` points with its renderer; nullptr
    /// (with a log line) when SDL video or a renderer cannot be had.
    static std::unique_ptr<SdlWindow> Create(int width, int height, const std::string& title);
    /// Opens the window without its renderer (see CreateRenderer); nullptr (with a log line) when
    /// SDL video cannot be had.
    static std::unique_ptr<SdlWindow> Open(int width, int height, const std::string& title);
    /// Starts the window's renderer (at once true when it has one); false (with a log line) when no
    /// renderer can be had. On the thread that opened the window.
    bool CreateRenderer();
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    /// A render system that draws into this window.
    std::unique_ptr<RenderSystem> MakeRenderSystem();

    /// Queues this frame's pointer events (left mouse button or the first finger down, in
    /// logical-screen pixels), zoom (the mouse wheel, a two-finger pinch) and the Back key (Escape, a phone's Back), toggles fullscreen (F11,
    /// Alt+Enter) and reports the app's life to the handler; false once the window was closed or the
    /// app asked to quit. While off the screen no pointer or Back event is queued.
    bool PumpEvents(InputSystem& input);
    /// How many events the last PumpEvents took (any kind).
    int EventsLastPumped() const { return m_eventsPumped; }
    /// Who hears of the app's life (AppEvent); each change of screen is reported once. The system's
    /// background and foreground are reported at once; a window minimised or hidden (and shown or
    /// restored) as it stands at the end of the pump.
    void SetAppEventHandler(std::function<void(AppEvent)> handler) { m_onAppEvent = std::move(handler); }
    /// Blocks until an event is waiting or `milliseconds` have passed (a loop off the screen uses it
    /// instead of running frames).
    void WaitForEvents(int milliseconds);
    /// Wall seconds since the previous call (1/60 the first time), at most 0.1 so that a stall
    /// (a dragged window, a breakpoint) does not pile up physics steps.
    float FrameSeconds();
    /// Waits out the rest of a 1/60 s frame when vertical sync did not already do so.
    void PaceFrame();

    /// How much one notch of the mouse wheel zooms (in away from the player, out towards).
    static constexpr float kWheelZoomStep = 1.15f;

    /// Shows the SVG image `svgFile` (drawn at 128 x 128 pixels) as the window's icon, where the
    /// desktop shows one (title bar, task switcher); false, with a log line, when it cannot be read.
    bool SetIcon(const std::string& svgFile);

    /// Resizes the window (points); the logical screen takes its shape.
    void SetSize(int width, int height);
    /// Fills the screen (the desktop's size, no mode change) or goes back to a window.
    void SetFullscreen(bool on);
    bool IsFullscreen() const;

    /// A touch position as SDL gives it (a fraction of the viewport, 0..1) in logical-screen pixels.
    Vec2 TouchToScreen(float x, float y) const;
    /// A mouse position in window points, in logical-screen pixels.
    Vec2 MouseToScreen(int x, int y) const;

private:
    explicit SdlWindow(std::shared_ptr<SdlContext> context);
    /// Gives the logical screen the renderer's output shape and scales the drawing to fill it.
    void FitScreen();
    /// Queues a pointer event unless the screen stands portrait (then only a release or a cancel
    /// goes through) or the app is off the screen.
    void QueuePointer(InputSystem& input, const InputSystem::PointerEvent& event);
    /// Back, fullscreen toggles; other keys mean nothing to the game.
    void HandleKey(const SDL_KeyboardEvent& key, InputSystem& input);
    /// The app's life as SDL reports it (app events, and the window minimised, hidden or back).
    void HandleAppEvent(uint32_t type);
    void HandleWindowLife(uint8_t windowEvent);
    /// The web page hidden or shown (its visibilitychange), reported at once as the system's
    /// background and foreground are.
    void SetPageHidden(bool hidden);
    /// Reports a change of screen once.
    void UpdateOffScreen();
    void Report(AppEvent event);
    std::shared_ptr<SdlContext> m_context;
    std::function<void(AppEvent)> m_onAppEvent;
    bool m_appAway = false;      ///< the system put the app in the background
    bool m_windowHidden = false; ///< the window's events say minimised or hidden
    bool m_offScreen = false;    ///< what was last reported: away or hidden
    TouchFingers m_fingers;
    uint64_t m_lastFrame = 0; ///< performance counter at the previous FrameSeconds
    int m_eventsPumped = 0;
    uint64_t m_lastPace = 0;  ///< performance counter at the previous PaceFrame
};

} // namespace engine
