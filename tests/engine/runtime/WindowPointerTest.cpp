// Pointer events pushed into a real SDL window (SDL's offscreen "dummy" video driver, so no display
// is needed) land on what the player sees under them, on every shape of window.
#include "../ui/UiFixture.h"
#include "engine/render/Screen.h"
#include "engine/runtime/SdlWindow.h"
#include "engine/ui/ScreenAnchor.h"
#include <SDL.h>
#include <cmath>
#include <cstdlib>

using namespace testing_support;
using engine::Screen;
using engine::Vec2;

namespace
{
struct WindowPointerTest : UiFixture
{
    std::unique_ptr<engine::SdlWindow> window;

    WindowPointerTest()
    {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        window = engine::SdlWindow::Create(1280, 720, "pointer test");
        // The HUD's pause button in its corner, and a panel's button in the middle.
        engine::Button* pause = AddButton("Pause", {576, 298}, {Bind("Hit", IntArg(1))});
        pause->size = {88, 88};
        pause->GetSceneObject()->AddComponent<engine::ScreenAnchor>("ScreenAnchor")->anchor =
            engine::ScreenAnchor::Anchor::TopRight;
        AddButton("Resume", {100, -45}, {Bind("Hit", IntArg(2))})->size = {88, 88};
    }
    ~WindowPointerTest() override
    {
        window.reset();
        Screen::FitTo(engine::kScreenWidth, engine::kScreenHeight);
    }

    /// Resizes the window and lets it take in the new size.
    void Resize(int w, int h)
    {
        window->SetSize(w, h);
        window->PumpEvents(e.GetInput());
    }
    void Push(Uint32 type, float x, float y, SDL_FingerID finger = 1)
    {
        SDL_Event ev{};
        ev.type = type;
        ev.tfinger.touchId = 7;
        ev.tfinger.fingerId = finger;
        ev.tfinger.x = x;
        ev.tfinger.y = y;
        SDL_PushEvent(&ev);
    }
    /// A finger tap at a pixel of the window, then one frame.
    void TapFinger(Vec2 px, Vec2 window)
    {
        Push(SDL_FINGERDOWN, px.x / window.x, px.y / window.y);
        Push(SDL_FINGERUP, px.x / window.x, px.y / window.y);
        this->window->PumpEvents(e.GetInput());
        e.RunFrame(1.0f / 60.0f);
    }
    /// A left click at a point of the window, then one frame.
    void Click(Vec2 pt)
    {
        for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP})
        {
            SDL_Event ev{};
            ev.type = type;
            ev.button.button = SDL_BUTTON_LEFT;
            ev.button.x = static_cast<Sint32>(pt.x);
            ev.button.y = static_cast<Sint32>(pt.y);
            SDL_PushEvent(&ev);
        }
        window->PumpEvents(e.GetInput());
        e.RunFrame(1.0f / 60.0f);
    }
};
} // namespace

TEST_F(WindowPointerTest, AFingerLandsOnTheButtonUnderIt)
{
    ASSERT_TRUE(window) << "SDL's dummy video driver gave no window";
    struct Case
    {
        const char* shape;
        int w, h;
        float scale; ///< window pixels per design pixel
    };
    // The pause button stands 64 x 62 design pixels in from the top right corner; the panel's
    // button 100 to the right of the centre and 45 below it.
    const Case cases[] = {
        {"16:9", 1280, 720, 1.0f},
        {"19.5:9 phone", 2340, 1080, 1.5f},
        {"4:3 tablet", 1024, 768, 0.8f},
        {"tall (1:1)", 1000, 1000, 0.78125f},
    };
    for (const Case& c : cases)
    {
        Resize(c.w, c.h);
        Vec2 size{static_cast<float>(c.w), static_cast<float>(c.h)};
        Calls().clear();
        TapFinger({c.w - 64.0f * c.scale, 62.0f * c.scale}, size);
        TapFinger({c.w * 0.5f + 100.0f * c.scale, c.h * 0.5f + 45.0f * c.scale}, size);
        EXPECT_EQ(Calls(), (std::vector<std::string>{"Hit 1", "Hit 2"})) << c.shape;
        // The mouse, in window points, finds the same buttons.
        Calls().clear();
        Click({c.w - 64.0f * c.scale, 62.0f * c.scale});
        EXPECT_EQ(Calls(), (std::vector<std::string>{"Hit 1"})) << c.shape;
    }
}

TEST_F(WindowPointerTest, APortraitScreenTakesNoPress)
{
    ASSERT_TRUE(window) << "SDL's dummy video driver gave no window";
    std::vector<engine::SdlWindow::AppEvent> reported;
    window->SetAppEventHandler([&](engine::SdlWindow::AppEvent ev) { reported.push_back(ev); });
    Resize(412, 915);
    ASSERT_TRUE(Screen::IsPortrait());
    EXPECT_EQ(reported, std::vector<engine::SdlWindow::AppEvent>{engine::SdlWindow::AppEvent::Portrait})
        << "turning portrait cuts the player off once";
    TapFinger({206, 457}, {412, 915});
    EXPECT_FALSE(e.GetInput().IsHeld());
    EXPECT_TRUE(Calls().empty());
}

TEST_F(WindowPointerTest, TwoFingersPinchAndTheWheelZooms)
{
    ASSERT_TRUE(window) << "SDL's dummy video driver gave no window";
    auto frame = [&]
    {
        window->PumpEvents(e.GetInput());
        e.RunFrame(1.0f / 60.0f);
        return e.GetInput().ZoomThisFrame();
    };
    Push(SDL_FINGERDOWN, 0.25f, 0.5f, 1);
    frame();
    EXPECT_TRUE(e.GetInput().IsHeld());
    Push(SDL_FINGERDOWN, 0.5f, 0.5f, 2); // 320 px apart
    frame();
    EXPECT_FALSE(e.GetInput().IsHeld()) << "the second finger calls the press off";
    Push(SDL_FINGERMOTION, 0.75f, 0.5f, 2); // 640 px apart
    EXPECT_FLOAT_EQ(frame(), 2.0f);
    EXPECT_FLOAT_EQ(frame(), 1.0f) << "a frame without a pinch step zooms nothing";
    Push(SDL_FINGERUP, 0.75f, 0.5f, 2);
    Push(SDL_FINGERUP, 0.25f, 0.5f, 1);
    frame();
    EXPECT_TRUE(Calls().empty()) << "nothing was clicked";
    // Two notches away from the player, then one towards.
    for (int notches : {2, -1})
    {
        SDL_Event ev{};
        ev.type = SDL_MOUSEWHEEL;
        ev.wheel.y = notches;
        ev.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
        SDL_PushEvent(&ev);
        EXPECT_NEAR(frame(), std::pow(engine::SdlWindow::kWheelZoomStep, static_cast<float>(notches)), 1e-5f);
    }
}
