/*
 * Checks that anchored widgets keep their place when the screen changes shape, and that presses
 * find them where they are drawn. Tests lay widgets out at design positions, refit the static
 * Screen and read each widget's screen centre and size again. Widgets are placed from the centre
 * with y up, while screen positions count from the top left with y down.
 */
#include "UiFixture.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Screen.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScreenAnchor.h"

using namespace testing_support;
using engine::Screen;
using engine::ScreenAnchor;
using engine::Vec2;

namespace
{
struct ScreenAnchorTest : UiFixture
{
    // Screen's fit is static, so a shape set by a test would otherwise carry over into the next
    // one.
    ~ScreenAnchorTest() override { Screen::FitTo(engine::kScreenWidth, engine::kScreenHeight); }

    /// An image at a canvas position of the design area, under a ScreenAnchor of its own.
    engine::Image* Anchored(const std::string& name, ScreenAnchor::Anchor anchor, Vec2 at, Vec2 size)
    {
        auto* image = AddWidget<engine::Image>("Image", name, at, size);
        image->GetSceneObject()->AddComponent<ScreenAnchor>("ScreenAnchor")->anchor = anchor;
        return image;
    }
};

/// The distance from a widget's centre to the screen corner its anchor names, in screen pixels.
Vec2 FromCorner(const engine::Widget& w, Vec2 corner)
{
    // A direction of 1 or -1 measures from that edge, and 0 measures from the middle. For the top
    // right piece at (576, 298) on 1280 x 720, the centre is at (1216, 62), which gives 1280 -
    // 1216 = 64 and 62.
    Vec2 screen = Screen::Size(), c = w.GetScreenCenter();
    return {corner.x > 0 ? screen.x - c.x : corner.x < 0 ? c.x : c.x - screen.x * 0.5f,
            corner.y > 0 ? c.y : corner.y < 0 ? screen.y - c.y : c.y - screen.y * 0.5f};
}
} // namespace

TEST_F(ScreenAnchorTest, AnchoredUiKeepsItsPlaceOnEveryShape)
{
    using A = ScreenAnchor::Anchor;
    struct Piece
    {
        A anchor;
        Vec2 at, corner; ///< corner: the anchor's direction (canvas axes, y up)
    };
    const Piece pieces[] = {
        {A::TopLeft, {-470, 318}, {-1, 1}},   {A::TopRight, {576, 298}, {1, 1}},
        {A::Top, {-30, 318}, {0, 1}},         {A::BottomLeft, {-560, -330}, {-1, -1}},
        {A::Right, {600, -16}, {1, 0}},       {A::Center, {0, 40}, {0, 0}},
    };
    std::vector<engine::Image*> images;
    for (const Piece& p : pieces)
        images.push_back(Anchored("Piece" + std::to_string(images.size()), p.anchor, p.at, {88, 88}));
    std::vector<Vec2> designed;
    // The number of entries so far is the index of the piece being measured, since one is added
    // per image. This has to run before the first FitTo below, while the screen still has its
    // design size.
    for (engine::Image* image : images)
        designed.push_back(FromCorner(*image, pieces[designed.size()].corner));

    // Wider and taller shapes than 16:9 are both here, because each leaves spare room along a
    // different axis: 2340 x 1080 becomes 1560 x 720, and 1024 x 768 becomes 1280 x 960.
    const Vec2 shapes[] = {{2340, 1080}, {1024, 768}, {2560, 1080}, {1000, 1000}};
    for (Vec2 shape : shapes)
    {
        Screen::FitTo(shape.x, shape.y);
        for (size_t i = 0; i < images.size(); ++i)
        {
            Vec2 now = FromCorner(*images[i], pieces[i].corner);
            EXPECT_NEAR(now.x, designed[i].x, 1e-3f) << "piece " << i << " at " << shape.x << "x" << shape.y;
            EXPECT_NEAR(now.y, designed[i].y, 1e-3f) << "piece " << i << " at " << shape.x << "x" << shape.y;
        }
    }
}

TEST_F(ScreenAnchorTest, StretchCoversTheScreenAndCoverKeepsTheShape)
{
    using A = ScreenAnchor::Anchor;
    engine::Image* dimmer = Anchored("Dimmer", A::Stretch, {0, 0}, {1280, 720});
    engine::Image* backdrop = Anchored("Backdrop", A::Cover, {0, 0}, {1280, 720});
    // Placed under the stretched panel to show that the panel's new size does not scale its
    // children: on a screen 1560 wide its centre is at 780 + 100 = 880 and its width is still 200.
    auto* inside = AddWidget<engine::Image>("Image", "Inside", {100, 50}, {200, 100}, dimmer->GetSceneObject());
    for (Vec2 shape : {Vec2{2340, 1080}, Vec2{1024, 768}})
    {
        Screen::FitTo(shape.x, shape.y);
        Vec2 screen = Screen::Size();
        EXPECT_FLOAT_EQ(dimmer->GetScreenSize().x, screen.x);
        EXPECT_FLOAT_EQ(dimmer->GetScreenSize().y, screen.y);
        Vec2 cover = backdrop->GetScreenSize();
        // Cover may reach past the screen but never fall short of it. At 1560 x 720 the 16:9
        // backdrop is 1560 x 877.5, so its height overshoots.
        EXPECT_GE(cover.x, screen.x - 1e-3f);
        EXPECT_GE(cover.y, screen.y - 1e-3f);
        EXPECT_FLOAT_EQ(cover.x / cover.y, 1280.0f / 720.0f);
        // What lies inside a stretched panel stays where it was put, from the centre.
        EXPECT_FLOAT_EQ(inside->GetScreenCenter().x, screen.x * 0.5f + 100.0f);
        EXPECT_FLOAT_EQ(inside->GetScreenSize().x, 200.0f);
    }
}

TEST_F(ScreenAnchorTest, APressLandsOnAnAnchoredButtonOnAWideScreen)
{
    Screen::FitTo(2340, 1080);
    engine::Button* pause = AddButton("Pause", {576, 298}, {Bind("Ping")});
    pause->GetSceneObject()->AddComponent<ScreenAnchor>("ScreenAnchor")->anchor = ScreenAnchor::Anchor::TopRight;
    // 64 px in from the right edge of a 1560 px screen, 62 px down: where the player sees it.
    Vec2 at{1560.0f - 64.0f, 62.0f};
    // Queue takes screen positions, unlike Tap, which takes canvas ones. Without the anchor the
    // button would be centred at 780 + 576 = 1356, and its image of the design place would miss
    // this point.
    e.GetInput().Queue({engine::InputSystem::Kind::Press, at});
    e.GetInput().Queue({engine::InputSystem::Kind::Release, at});
    e.RunFrame(1.0f / 60.0f);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Ping"}));
}
