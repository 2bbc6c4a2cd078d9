#include "engine/runtime/SdlWindow.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/render/DrawList.h"
#include "engine/render/Screen.h"
#include "engine/render/SdlRenderSystem.h"
#include "engine/render/SoftwareGlThreads.h"
#include "engine/render/SvgImage.h"
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#ifdef __EMSCRIPTEN__
// The page's visibility, reported to `report(window, hidden)` (a void(void*, int)) on each change.
EM_JS(void, topple_watch_visibility, (intptr_t report, void* window), {
    Module["toppleVisibility"] = function() { dynCall("vii", report, [window, document.hidden ? 1 : 0]); };
    document.addEventListener("visibilitychange", Module["toppleVisibility"]);
});
EM_JS(void, topple_unwatch_visibility, (), {
    document.removeEventListener("visibilitychange", Module["toppleVisibility"]);
});
#endif

namespace engine
{

static constexpr double kFrameSeconds = 1.0 / 60.0;

std::unique_ptr<SdlWindow> SdlWindow::Open(int width, int height, const std::string& title)
{
    // A real mouse must not also arrive as a touch; touches still arrive as synthetic mouse
    // events on some platforms, and PumpEvents drops those.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // Smooth scaling of sprites and text drawn at sizes other than their texture's.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // Android's Back comes to the game as a key (SDL_SCANCODE_AC_BACK) instead of closing it.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    // A phone holds the window in landscape, either way up; the desktop ignores the hint.
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
    {
        Log::Line(std::string("no window: ") + SDL_GetError());
        return nullptr;
    }
    // A software GL gets the rasterising threads the largest window it may draw needs: the desktop.
    SDL_DisplayMode desktop{};
    if (SDL_GetDesktopDisplayMode(0, &desktop) == 0 && desktop.w > 0 && desktop.h > 0)
        LimitSoftwareGlThreads(static_cast<uint64_t>(desktop.w) * static_cast<uint64_t>(desktop.h));
    auto context = std::make_shared<SdlContext>();
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
#ifdef __EMSCRIPTEN__
    // The page's renderer is always SDL's GLES2 one on WebGL: a window made for GL from the start
    // saves SDL taking it down and making it again when the renderer comes.
    flags |= SDL_WINDOW_OPENGL;
#endif
    context->window =
        SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!context->window)
    {
        Log::Line(std::string("no window: ") + SDL_GetError());
        return nullptr;
    }
    SDL_SetWindowMinimumSize(context->window, 320, 180);
    IMG_Init(IMG_INIT_PNG);
    context->ttf = TTF_Init() == 0;
    if (!context->ttf)
        Log::Line(std::string("no text: ") + TTF_GetError());
    return std::unique_ptr<SdlWindow>(new SdlWindow(std::move(context)));
}

bool SdlWindow::CreateRenderer()
{
    if (m_context->renderer)
        return true;
    SDL_Renderer* renderer =
        SDL_CreateRenderer(m_context->window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer)
        renderer = SDL_CreateRenderer(m_context->window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer)
    {
        Log::Line(std::string("no renderer: ") + SDL_GetError());
        return false;
    }
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) == 0)
        m_context->vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    m_context->renderer = renderer;
    FitScreen();
    return true;
}

std::unique_ptr<SdlWindow> SdlWindow::Create(int width, int height, const std::string& title)
{
    std::unique_ptr<SdlWindow> window = Open(width, height, title);
    if (!window || !window->CreateRenderer())
        return nullptr;
    return window;
}

SdlWindow::SdlWindow(std::shared_ptr<SdlContext> context) : m_context(std::move(context))
{
#ifdef __EMSCRIPTEN__
    // A hidden page gets no animation frames, so SDL's hidden and shown reach the next pump together,
    // with the page visible again: the page's own report takes the app away and back at once. A
    // listener of the page's own: SDL, taking a window down (as it does to make it anew), removes
    // every html5 visibility callback of the page.
    void (*report)(void*, int) = [](void* self, int hidden)
    { static_cast<SdlWindow*>(self)->SetPageHidden(hidden != 0); };
    topple_watch_visibility(reinterpret_cast<intptr_t>(report), this);
#endif
}

SdlWindow::~SdlWindow()
{
#ifdef __EMSCRIPTEN__
    topple_unwatch_visibility();
#endif
}

void SdlWindow::SetPageHidden(bool hidden)
{
    m_appAway = hidden;
    UpdateOffScreen();
}

std::unique_ptr<RenderSystem> SdlWindow::MakeRenderSystem()
{
    return std::make_unique<SdlRenderSystem>(m_context);
}

bool SdlWindow::SetIcon(const std::string& svgFile)
{
    std::ifstream in(svgFile, std::ios::binary);
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    SDL_Surface* icon = text.empty() ? nullptr : SvgImage(std::move(text)).Rasterise(128, 128);
    if (!icon)
    {
        Log::Line("no window icon from " + svgFile);
        return false;
    }
    SDL_SetWindowIcon(m_context->window, icon);
    SDL_FreeSurface(icon);
    return true;
}

void SdlWindow::SetSize(int width, int height)
{
    SDL_SetWindowSize(m_context->window, width, height);
    FitScreen();
}

void SdlWindow::FitScreen()
{
    int w = 0, h = 0;
    if (!m_context->renderer || SDL_GetRendererOutputSize(m_context->renderer, &w, &h) != 0 || w <= 0 || h <= 0)
        return;
    bool wasPortrait = Screen::IsPortrait();
    Screen::FitTo(static_cast<float>(w), static_cast<float>(h));
    if (Screen::IsPortrait() && !wasPortrait)
    {
        // No finger lift will reach the game behind the hint: the next touch starts afresh.
        m_fingers.Forget();
        Report(AppEvent::Portrait);
    }
    // The logical screen has the output's shape: one even scale fills it. Only a shape wider than
    // the widest leaves bars, and the viewport centres the screen between them.
    Vec2 size = Screen::Size();
    float scale = std::min(static_cast<float>(w) / size.x, static_cast<float>(h) / size.y);
    SDL_RenderSetScale(m_context->renderer, scale, scale);
    SDL_Rect viewport{static_cast<int>(std::lround((w - size.x * scale) * 0.5f / scale)),
                      static_cast<int>(std::lround((h - size.y * scale) * 0.5f / scale)),
                      static_cast<int>(std::lround(size.x)), static_cast<int>(std::lround(size.y))};
    SDL_RenderSetViewport(m_context->renderer, &viewport);
    m_context->redraw = true;
}

Vec2 SdlWindow::MouseToScreen(int x, int y) const
{
    int w = 0, h = 0;
    SDL_GetWindowSize(m_context->window, &w, &h);
    return Screen::FromWindow({static_cast<float>(x), static_cast<float>(y)},
                              {static_cast<float>(w), static_cast<float>(h)});
}

Vec2 SdlWindow::TouchToScreen(float x, float y) const
{
    // SDL gives a finger's place as a fraction of the renderer's viewport, which is the logical
    // screen: no bars to take off.
    Vec2 size = Screen::Size();
    return {x * size.x, y * size.y};
}

bool SdlWindow::PumpEvents(InputSystem& input)
{
    using Kind = InputSystem::Kind;
    bool running = true;
    SDL_Event e;
    m_eventsPumped = 0;
    while (SDL_PollEvent(&e))
    {
        ++m_eventsPumped;
        switch (e.type)
        {
        case SDL_QUIT:
            running = false;
            break;
        case SDL_APP_TERMINATING:
            HandleAppEvent(e.type);
            running = false;
            break;
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND:
        case SDL_APP_DIDENTERFOREGROUND:
        case SDL_APP_LOWMEMORY:
            HandleAppEvent(e.type);
            break;
        case SDL_KEYDOWN:
            HandleKey(e.key, input);
            break;
        // The mouse comes in window points.
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT && !m_fingers.AnyDown())
                QueuePointer(input, {e.type == SDL_MOUSEBUTTONDOWN ? Kind::Press : Kind::Release,
                                     MouseToScreen(e.button.x, e.button.y)});
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID && !m_fingers.AnyDown())
                QueuePointer(input, {Kind::Move, MouseToScreen(e.motion.x, e.motion.y)});
            break;
        // A notch away from the player zooms in, towards the player out.
        case SDL_MOUSEWHEEL:
            if (e.wheel.which != SDL_TOUCH_MOUSEID && e.wheel.y != 0)
            {
                int notches = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
                QueuePointer(input, {Kind::Zoom, input.GetPosition(), {},
                                     std::pow(kWheelZoomStep, static_cast<float>(notches))});
            }
            break;
        // Touch: the first finger is the pointer, two fingers pinch (TouchFingers).
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            if (e.tfinger.touchId != SDL_MOUSE_TOUCHID)
            {
                Vec2 at = TouchToScreen(e.tfinger.x, e.tfinger.y);
                auto queue = [&](const InputSystem::PointerEvent& event) { QueuePointer(input, event); };
                if (e.type == SDL_FINGERDOWN)
                    m_fingers.Down(e.tfinger.fingerId, at, queue);
                else if (e.type == SDL_FINGERMOTION)
                    m_fingers.Move(e.tfinger.fingerId, at, queue);
                else
                    m_fingers.Up(e.tfinger.fingerId, at, queue);
            }
            break;
        // What the window shows may be gone or scaled: the next frame is drawn whatever it holds.
        case SDL_WINDOWEVENT:
            HandleWindowLife(e.window.event);
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                FitScreen();
            if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                e.window.event == SDL_WINDOWEVENT_SHOWN || e.window.event == SDL_WINDOWEVENT_RESTORED)
                m_context->redraw = true;
            break;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            m_context->redraw = true;
            break;
        default:
            break;
        }
    }
    // A window hidden and shown again within one pump (SDL makes it anew for its renderer, or for
    // fullscreen) never left the screen.
    UpdateOffScreen();
    return running;
}

void SdlWindow::QueuePointer(InputSystem& input, const InputSystem::PointerEvent& event)
{
    using Kind = InputSystem::Kind;
    // A portrait screen shows only the hint to turn the phone: nothing of the game is there to touch.
    // A press that began before the turn still gets its release (or its cancel), so nothing stays held.
    if (Screen::IsPortrait() && event.kind != Kind::Release && event.kind != Kind::Cancel)
        return;
    // Off the screen nothing is touched; the press in progress was ended when the app left.
    if (m_appAway || m_windowHidden)
        return;
    input.Queue(event);
}

void SdlWindow::HandleKey(const SDL_KeyboardEvent& key, InputSystem& input)
{
    if (key.repeat)
        return;
    SDL_Scancode code = key.keysym.scancode;
    bool enter = code == SDL_SCANCODE_RETURN || code == SDL_SCANCODE_KP_ENTER;
    if (code == SDL_SCANCODE_F11 || (enter && (key.keysym.mod & KMOD_ALT)))
        SetFullscreen(!IsFullscreen());
    else if (code == SDL_SCANCODE_F5 || (code == SDL_SCANCODE_R && (key.keysym.mod & KMOD_CTRL)))
        Report(AppEvent::Reload);
    else if ((code == SDL_SCANCODE_ESCAPE || code == SDL_SCANCODE_AC_BACK) && !m_appAway && !m_windowHidden)
        input.Queue({InputSystem::Kind::Back, input.GetPosition()});
}

void SdlWindow::SetFullscreen(bool on)
{
    // The desktop's own size: no change of display mode, and the logical screen takes its shape.
    if (SDL_SetWindowFullscreen(m_context->window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        Log::Line(std::string("no fullscreen: ") + SDL_GetError());
    FitScreen();
}

bool SdlWindow::IsFullscreen() const
{
    return (SDL_GetWindowFlags(m_context->window) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

void SdlWindow::HandleAppEvent(uint32_t type)
{
    switch (type)
    {
    // At once: a phone may stop the app inside the next poll (Android blocks there until it is back).
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND:
        m_appAway = true;
        UpdateOffScreen();
        break;
    case SDL_APP_DIDENTERFOREGROUND:
        m_appAway = false;
        UpdateOffScreen();
        break;
    case SDL_APP_LOWMEMORY:
        Report(AppEvent::LowMemory);
        break;
    case SDL_APP_TERMINATING:
        Report(AppEvent::Terminating);
        break;
    default:
        break;
    }
}

void SdlWindow::HandleWindowLife(uint8_t windowEvent)
{
    // Taken as the pump ends (PumpEvents), as the window stands then.
    if (windowEvent == SDL_WINDOWEVENT_MINIMIZED || windowEvent == SDL_WINDOWEVENT_HIDDEN)
        m_windowHidden = true;
    else if (windowEvent == SDL_WINDOWEVENT_RESTORED || windowEvent == SDL_WINDOWEVENT_SHOWN)
        m_windowHidden = false;
}

void SdlWindow::UpdateOffScreen()
{
    bool off = m_appAway || m_windowHidden;
    if (off == m_offScreen)
        return;
    m_offScreen = off;
    // No finger lift will come for a finger that was down: the next touch starts afresh.
    m_fingers.Forget();
    // What the screen showed may be gone (a phone drops the surface).
    m_context->redraw = true;
    Report(off ? AppEvent::Background : AppEvent::Foreground);
}

void SdlWindow::Report(AppEvent event)
{
    if (m_onAppEvent)
        m_onAppEvent(event);
}

void SdlWindow::WaitForEvents(int milliseconds)
{
    SDL_WaitEventTimeout(nullptr, milliseconds);
}

static float FrameSecondsBetween(uint64_t from, uint64_t to)
{
    return static_cast<float>(static_cast<double>(to - from) /
                              static_cast<double>(SDL_GetPerformanceFrequency()));
}

float SdlWindow::FrameSeconds()
{
    uint64_t now = SDL_GetPerformanceCounter();
    float dt = m_lastFrame ? FrameSecondsBetween(m_lastFrame, now) : static_cast<float>(kFrameSeconds);
    m_lastFrame = now;
    return std::clamp(dt, 0.0f, 0.1f);
}

void SdlWindow::PaceFrame()
{
    uint64_t now = SDL_GetPerformanceCounter();
    if (m_lastPace)
    {
        double elapsed = FrameSecondsBetween(m_lastPace, now);
        // With vsync a present has already waited; a frame far shorter than any display's
        // refresh means it did not (a hidden window, a driver that ignores it).
        bool waited = m_context->vsync && elapsed > 1.0 / 240.0;
        if (!waited && elapsed < kFrameSeconds)
        {
            SDL_Delay(static_cast<Uint32>((kFrameSeconds - elapsed) * 1000.0 + 0.5));
            now = SDL_GetPerformanceCounter();
        }
    }
    m_lastPace = now;
}

} // namespace engine
