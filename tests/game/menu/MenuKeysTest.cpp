// The Back key and the app's life in the menu: Back closes what is open, else goes home, else
// leaves the game; away from the screen the menu is silent and not drawn.
#include "MenuSceneFixture.h"
#include "engine/audio/AudioSystem.h"
#include "engine/input/InputSystem.h"
#include "engine/render/RenderSystem.h"
#include <functional>

using menu_scene::MenuScene;

namespace
{
struct MenuKeys : MenuScene
{
    // Queues the key and runs one frame, so the press has been handled on return. Whatever it
    // destroyed may still be found until one more frame has run.
    void Back()
    {
        e.GetInput().Queue({engine::InputSystem::Kind::Back, {}});
        Frame();
    }
};
} // namespace

TEST_F(MenuKeys, BackClosesWhatIsOpenElseGoesHomeElseLeavesTheGame)
{
    struct Case
    {
        const char* what;
        std::function<void(MenuKeys&)> arrange;
        std::function<void(MenuKeys&)> check;
        bool quits;
    };
    auto closed = [](const char* path) { return [path](MenuKeys& t) { EXPECT_FALSE(t.Shown(path)); }; };
    auto openOnPage = [](const char* path)
    {
        return [path](MenuKeys& t)
        {
            // Page 2 instead of home lets the shop case tell closing from going home: Back on a
            // bare level page leads to page 0, so a page still at 2 means the press was spent on
            // the panel.
            t.Pages().ShowPage(2);
            t.Frames(90);
            t.Find(path)->SetActive(true);
        };
    };
    const Case cases[] = {
        {"a level page: home",
         [](MenuKeys& t)
         {
             t.Pages().ShowPage(3);
             t.Frames(90);
         },
         [](MenuKeys& t) { EXPECT_EQ(t.Pages().GetPage(), 0); }, false},
        {"the shop: closed, the page kept", openOnPage("Overlays/ShopPanel"),
         [closed](MenuKeys& t)
         {
             closed("Overlays/ShopPanel")(t);
             EXPECT_EQ(t.Pages().GetPage(), 2);
         },
         false},
        {"the sandbox picker: closed", openOnPage("Overlays/SandboxPanel"), closed("Overlays/SandboxPanel"), false},
        {"an ad's notice: closed", [](MenuKeys& t) { t.e.Instantiate("ads/AdNoVideo"); },
         [](MenuKeys& t) { EXPECT_EQ(t.Find("AdNoVideo"), nullptr); }, false},
        {"a video loading: Back waits", [](MenuKeys& t) { t.e.Instantiate("ads/AdLoading"); },
         [](MenuKeys& t)
         {
             // Back neither closes this screen nor, although the home page lies beneath it, ends
             // the game.
             EXPECT_TRUE(t.Shown("AdLoadingScreen"));
             EXPECT_EQ(t.Pages().GetPage(), 0);
         },
         false},
        {"the home page: the game ends", [](MenuKeys&) {}, [](MenuKeys&) {}, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The last case arranges nothing and relies on this to bring up the home page.
        Open();
        c.arrange(*this);
        Back();
        Frame(); // what Back destroyed goes at the end of its frame
        c.check(*this);
        EXPECT_EQ(e.IsQuitRequested(), c.quits) << "the quit request stays: the case that quits comes last";
    }
}

TEST_F(MenuKeys, AwayTheMenuIsSilentAndNotDrawnAndComesBackAsItWas)
{
    Open();
    Pages().ShowPage(1);
    Frames(90);
    e.EnterBackground();
    Frame();
    // Counted after one frame in the background, so the 60 frames that follow must add nothing to
    // it.
    uint64_t drawn = e.GetRender().FramesRendered();
    Frames(60);
    EXPECT_TRUE(e.GetAudio().IsPaused());
    EXPECT_EQ(e.GetRender().FramesRendered(), drawn);
    e.EnterForeground();
    Frame();
    EXPECT_FALSE(e.GetAudio().IsPaused());
    // One frame in the foreground draws once; the frames skipped while away are not made up for.
    EXPECT_EQ(e.GetRender().FramesRendered(), drawn + 1);
    // Still page 1 and not 0: leaving the app does not act like Back.
    EXPECT_EQ(Pages().GetPage(), 1);
    EXPECT_FALSE(Shown("Overlays/ShopPanel"));
    EXPECT_FALSE(e.IsQuitRequested());
}
