// Keys and the app's life pushed into a real SDL window (SDL's "dummy" video driver, so no display
// is needed): Escape and a phone's Back come to the game as Back, F11 and Alt+Enter switch
// fullscreen, F5 and Ctrl+R ask for a reload, and the app leaving the screen or coming back is reported once per change.
#include "../ui/UiFixture.h"
#include "engine/core/Scene.h"
#include "engine/input/BackAction.h"
#include "engine/input/InputTypes.h"
#include "engine/render/Screen.h"
#include "engine/runtime/SdlWindow.h"
#include <SDL.h>
#include <cstdlib>

using namespace testing_support;
using AppEvent = engine::SdlWindow::AppEvent;

namespace
{
// Joins a real SDL window to the UI fixture. The static helpers only put events on SDL's queue;
// nothing acts on them until Pump hands the queue to the window and runs a frame. Results are read
// in two places: Calls() for what reached the game and reported for what the window told its
// handler.
struct WindowKeysTest : UiFixture
{
    std::unique_ptr<engine::SdlWindow> window;
    std::vector<AppEvent> reported;

    WindowKeysTest()
    {
        // Set before Create, since SDL reads the variable when its video subsystem starts; the 1
        // overwrites a value already in the environment.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        window = engine::SdlWindow::Create(1280, 720, "keys test");
        window->SetAppEventHandler([this](AppEvent a) { reported.push_back(a); });
        engine::RegisterInputTypes();
        engine::Button* back = AddButton("Back", {0.0f, 0.0f}, {Bind("Ping")});
        auto* action = back->GetSceneObject()->AddComponent<engine::BackAction>("BackAction");
        // The action points at a button whose click records "Ping", so each Back that gets through
        // shows up as one "Ping" in Calls().
        action->button = back;
        engine::Scene::Activate({back->GetSceneObject()});
        // Takes in whatever opening the window left on the queue, so that a test's first Pump
        // begins with its own events.
        window->PumpEvents(e.GetInput());
    }
    ~WindowKeysTest() override
    {
        // The handler holds this and writes to reported, which is declared after window and so
        // destroyed before it. Closing the window here keeps the handler from outliving the list.
        window.reset();
        // The fit is static state that outlasts the fixture, so the design size is put back for
        // the next test.
        engine::Screen::FitTo(engine::kScreenWidth, engine::kScreenHeight);
    }
    static void Key(SDL_Scancode code, Uint16 mod = KMOD_NONE, Uint8 repeat = 0)
    {
        SDL_Event ev{};
        ev.type = SDL_KEYDOWN;
        ev.key.keysym.scancode = code;
        ev.key.keysym.mod = mod;
        ev.key.repeat = repeat;
        // SDL copies the event into its queue, so a local is enough.
        SDL_PushEvent(&ev);
    }
    static void App(Uint32 type)
    {
        SDL_Event ev{};
        ev.type = type;
        SDL_PushEvent(&ev);
    }
    static void Window(SDL_WindowEventID id)
    {
        SDL_Event ev{};
        ev.type = SDL_WINDOWEVENT;
        ev.window.event = id;
        SDL_PushEvent(&ev);
    }
    // The frame runs after the events are taken in, so input queued by the window has acted by the
    // time this returns. The result is the window's own: false once the app is to end.
    bool Pump()
    {
        bool running = window->PumpEvents(e.GetInput());
        e.RunFrame(1.0f / 60.0f);
        return running;
    }
};
} // namespace

TEST_F(WindowKeysTest, EscapeAndAPhonesBackAreBackAndAHeldKeyIsOnePress)
{
    Key(SDL_SCANCODE_ESCAPE);
    Pump();
    Key(SDL_SCANCODE_AC_BACK);
    // Two "Ping"s are expected in all: one for Escape and one for the first AC_BACK. The repeat
    // and the A key add none.
    Key(SDL_SCANCODE_AC_BACK, KMOD_NONE, 1); // the key held down repeats
    Key(SDL_SCANCODE_A);
    Pump();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Ping", "Ping"}));
}

TEST_F(WindowKeysTest, F11AndAltEnterSwitchFullscreen)
{
    ASSERT_FALSE(window->IsFullscreen());
    Key(SDL_SCANCODE_F11);
    Pump();
    EXPECT_TRUE(window->IsFullscreen());
    Key(SDL_SCANCODE_RETURN, KMOD_LALT);
    Pump();
    EXPECT_FALSE(window->IsFullscreen());
    Key(SDL_SCANCODE_RETURN);
    Pump();
    EXPECT_FALSE(window->IsFullscreen()) << "Enter alone is no toggle";
    EXPECT_TRUE(Calls().empty());
}

TEST_F(WindowKeysTest, F5AndCtrlRAskForAReloadAndRAloneDoesNot)
{
    // All four keys go into one pump: F5 and Ctrl+R give one Reload each, while the bare R and the
    // repeat give nothing.
    Key(SDL_SCANCODE_F5);
    Key(SDL_SCANCODE_R, KMOD_LCTRL);
    Key(SDL_SCANCODE_R);
    Key(SDL_SCANCODE_F5, KMOD_NONE, 1); // held down: one press
    Pump();
    EXPECT_EQ(reported, (std::vector<AppEvent>{AppEvent::Reload, AppEvent::Reload}));
    EXPECT_TRUE(Calls().empty());
}

TEST_F(WindowKeysTest, LeavingTheScreenAndComingBackAreReportedOncePerChange)
{
    using Event = std::pair<Uint32, SDL_WindowEventID>; ///< an app event, or 0 and a window event
    struct Case
    {
        const char* what;
        std::vector<std::vector<Event>> pumps; ///< the events of each pump
        std::vector<AppEvent> reported;
    };
    // App events count one by one, even within a pump, but window events count by where they leave
    // the window at the pump's end: hidden then shown reports nothing. Foreground also waits until
    // both agree, so in the minimised case it comes with the restore, not with the app's return.
    const Case cases[] = {
        {"a phone's app going to the background and back, in one pump",
         {{{SDL_APP_WILLENTERBACKGROUND, {}}, {SDL_APP_DIDENTERBACKGROUND, {}}, {SDL_APP_DIDENTERFOREGROUND, {}}}},
         {AppEvent::Background, AppEvent::Foreground}},
        {"a window minimised, hidden, then restored",
         {{{0, SDL_WINDOWEVENT_MINIMIZED}, {0, SDL_WINDOWEVENT_HIDDEN}}, {{0, SDL_WINDOWEVENT_RESTORED}}},
         {AppEvent::Background, AppEvent::Foreground}},
        {"hidden and shown within one pump (a window made anew)",
         {{{0, SDL_WINDOWEVENT_HIDDEN}, {0, SDL_WINDOWEVENT_SHOWN}}}, {}},
        {"the app back while its window is still minimised",
         {{{0, SDL_WINDOWEVENT_MINIMIZED}, {SDL_APP_WILLENTERBACKGROUND, {}}}, {{SDL_APP_DIDENTERFOREGROUND, {}}},
          {{0, SDL_WINDOWEVENT_RESTORED}}},
         {AppEvent::Background, AppEvent::Foreground}},
        {"memory short", {{{SDL_APP_LOWMEMORY, {}}}}, {AppEvent::LowMemory}},
    };
    for (const Case& c : cases)
    {
        // Only the list is cleared. The window keeps its state from case to case, so each case has
        // to end with the app back on the screen.
        reported.clear();
        for (const std::vector<Event>& pump : c.pumps)
        {
            // SDL's app event types are not 0, so 0 is free to mean that the second half of the
            // pair counts.
            for (auto [app, win] : pump)
                app ? App(app) : Window(win);
            Pump();
        }
        EXPECT_EQ(reported, c.reported) << c.what;
    }
}

TEST_F(WindowKeysTest, OffTheScreenNothingIsTouchedOrBackedAndTheEndIsReported)
{
    App(SDL_APP_WILLENTERBACKGROUND);
    Key(SDL_SCANCODE_ESCAPE);
    SDL_Event click{};
    click.type = SDL_MOUSEBUTTONDOWN;
    click.button.button = SDL_BUTTON_LEFT;
    // The middle of the 1280 x 720 window, where the Back button stands. No release follows, so a
    // press let through would still be held at the check below.
    click.button.x = 640, click.button.y = 360;
    SDL_PushEvent(&click);
    Pump();
    EXPECT_TRUE(Calls().empty()) << "no Back while away";
    EXPECT_FALSE(e.GetInput().IsHeld()) << "no press while away";

    App(SDL_APP_TERMINATING);
    EXPECT_FALSE(Pump()) << "the loop ends";
    // Only the last entry is compared, because going to the background came earlier in the same
    // test.
    EXPECT_EQ(reported.back(), AppEvent::Terminating);
}
