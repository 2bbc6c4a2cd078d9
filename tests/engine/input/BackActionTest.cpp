// The Back key picks one BackAction: the highest priority among those a player could act on now.
#include "../ui/UiFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/input/BackAction.h"
#include "engine/input/InputSystem.h"
#include "engine/input/InputTypes.h"
#include "engine/render/ScreenOverlay.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvents.h"
#include <functional>

using engine::InputSystem;
using namespace testing_support;

namespace
{
// Left and Right stand at x -400 and 400 and record "Hit 1" and "Hit 2" when clicked, so the
// recorded calls show which button a Back reached.
struct BackActionTest : UiFixture
{
    BackActionTest()
    {
        // Done before any test adds a component by its type name, as AddAction does with
        // "BackAction".
        engine::RegisterInputTypes();
        engine::Log::SetQuiet(true);
    }
    /// A fresh scene with the canvas and the probe only.
    void Reset()
    {
        // Loading replaces the scene, so the fixture's canvas and probe pointers must be set again
        // before a case builds on them.
        e.LoadScene("Test");
        canvas = e.GetScene().CreateObject("Canvas");
        canvas->AddComponent<engine::Canvas>("Canvas");
        probe = e.GetScene().CreateObject("Probe");
        probe->AddComponent<UiProbe>("UiProbe");
        engine::Scene::Activate({canvas, probe});
    }

    /// A BackAction on a new object under the canvas, pressing `button` (if any) at `priority`.
    engine::BackAction* AddAction(const std::string& name, engine::Button* button, int priority,
                                  std::vector<engine::Binding> onBack = {})
    {
        // With a button, the action goes on the button's own object and `name` is ignored, which
        // is why many cases pass an empty one.
        engine::SceneObject* o = button ? button->GetSceneObject() : e.GetScene().CreateObject(name, canvas);
        auto* a = o->AddComponent<engine::BackAction>("BackAction");
        a->button = button;
        a->priority = priority;
        a->onBack.listeners = std::move(onBack);
        // Comes after the fields are set, so whatever activation looks at finds the button,
        // priority and listeners in place.
        engine::Scene::Activate({o});
        return a;
    }
    engine::Button* Left() { return AddButton("Left", {-400.0f, 0.0f}, {Bind("Hit", IntArg(1))}); }
    engine::Button* Right() { return AddButton("Right", {400.0f, 0.0f}, {Bind("Hit", IntArg(2))}); }
    void Back()
    {
        // Queue only stores the event; it is dispatched in the frame that follows, so the calls
        // are worth reading only after RunFrame.
        e.GetInput().Queue({InputSystem::Kind::Back, {}});
        e.RunFrame(1.0f / 60.0f);
    }
};

// Always shown but drawing nothing and ignoring pointers, so its presence alone is what can affect
// Back.
struct Over : engine::IScreenOverlay
{
    bool IsShown() override { return true; }
    void DrawOverlay(engine::DrawList&) override {}
    void OnOverlayPointer(bool, engine::Vec2) override {}
};
} // namespace

TEST_F(BackActionTest, BackRunsTheOneActionAPlayerCouldReachWithTheHighestPriority)
{
    struct Case
    {
        const char* what;
        std::function<void(BackActionTest&)> build;
        std::vector<std::string> calls;
    };
    // An empty list of calls is a result too: the "Hold" action at priority 20 has neither button
    // nor listeners, yet it beats Left at 0 and uses up the key, so "Hit 1" must not appear.
    const Case cases[] = {
        {"the higher priority wins", [](BackActionTest& t) { t.AddAction("", t.Left(), 10), t.AddAction("", t.Right(), 0); },
         {"Hit 1"}},
        {"a tie goes to the later in scene order",
         [](BackActionTest& t) { t.AddAction("", t.Left(), 5), t.AddAction("", t.Right(), 5); }, {"Hit 2"}},
        {"a button under a panel is out of reach",
         [](BackActionTest& t)
         {
             t.AddAction("", t.Left(), 10), t.AddAction("", t.Right(), 0);
             // Centred on Left and added after it, the panel covers x from -550 to -250. Left
             // loses its reach in spite of priority 10, and Right runs with priority 0.
             t.AddWidget<engine::Image>("Image", "Panel", {-400.0f, 0.0f}, {300.0f, 300.0f});
         },
         {"Hit 2"}},
        {"a button that is not interactable is passed over",
         [](BackActionTest& t) { t.AddAction("", t.Left(), 10)->button->interactable = false, t.AddAction("", t.Right(), 0); },
         {"Hit 2"}},
        {"a switched-off action is passed over",
         [](BackActionTest& t) { t.AddAction("", t.Left(), 10)->SetEnabled(false), t.AddAction("", t.Right(), 0); },
         {"Hit 2"}},
        {"the button's click, then the listeners",
         [](BackActionTest& t) { t.AddAction("", t.Left(), 0, {t.Bind("Say", StringArg("back"))}); },
         {"Hit 1", "Say back"}},
        {"an action without a button is always within reach",
         [](BackActionTest& t) { t.AddAction("Strip", nullptr, 0, {t.Bind("Ping")}); }, {"Ping"}},
        {"an empty action holds Back", [](BackActionTest& t) { t.AddAction("Hold", nullptr, 20), t.AddAction("", t.Left(), 0); },
         {}},
        {"nothing eligible: nothing happens", [](BackActionTest& t) { t.AddAction("", t.Left(), 0)->SetEnabled(false); }, {}},
    };
    for (const Case& c : cases)
    {
        Reset();
        c.build(*this);
        // Cleared after the build, so that only what the key press causes is compared.
        Calls().clear();
        Back();
        EXPECT_EQ(Calls(), c.calls) << c.what;
    }
}

TEST_F(BackActionTest, BackIsTracedWithTheActionItRan)
{
    // Opened before the first Back, so that both presses are written to it.
    std::string trace = OpenTrace("back_action");
    engine::BackAction* action = AddAction("", Left(), 0);
    Back();
    // With the only action switched off, the second Back still writes a line; the absent "path" is
    // what marks it as unused.
    action->SetEnabled(false);
    Back();
    auto lines = TraceEvents(trace, "back");
    ASSERT_EQ(lines.size(), 2u);
    // The path is that of the object holding the action, here the button's own object under the
    // canvas.
    EXPECT_EQ(lines[0]["path"], "Canvas/Left");
    EXPECT_FALSE(lines[1].contains("path")) << "nothing took the second Back";
}

TEST_F(BackActionTest, TheAdOnScreenTakesBack)
{
    AddAction("", Left(), 0);
    Over ad;
    e.GetInput().SetScreenOverlay(&ad);
    e.GetInput().Queue({InputSystem::Kind::Back, {}});
    // Dispatches the queue directly, without running a frame while the overlay is set.
    e.GetInput().Dispatch(e.GetScene());
    EXPECT_TRUE(Calls().empty());
    // The overlay is a local of this test, so the input system must let go of the pointer before
    // it ends.
    e.GetInput().SetScreenOverlay(nullptr);
    e.GetInput().Queue({InputSystem::Kind::Back, {}});
    e.GetInput().Dispatch(e.GetScene());
    // A single "Hit 1" also shows that the Back taken by the ad was used up, not saved for later.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Hit 1"}));
}

TEST_F(BackActionTest, BackCallsOffAHeldPressWhoseReleaseThenDoesNothing)
{
    auto* touch = AddWidget<engine::PointerEvents>("PointerEvents", "Touch", {0.0f, -250.0f}, {400.0f, 100.0f});
    touch->onPointerUp = {Bind("Hit", IntArg(9))};
    touch->onPointerCancel = {Bind("Say", StringArg("cancel"))};
    engine::Button* left = Left();
    // The action sits on Right, which is never pressed in this test, so "Hit 2" can come only from
    // Back.
    AddAction("", Right(), 0);
    // The first point is the centre of the touch area and the second that of Left, so a press held
    // by PointerEvents and one held by a button are both called off.
    for (engine::Vec2 at : {engine::Vec2{0.0f, -250.0f}, engine::Vec2{-400.0f, 0.0f}})
    {
        Calls().clear();
        Pointer({{InputSystem::Kind::Press, at}});
        Back();
        EXPECT_FALSE(e.GetInput().IsHeld());
        EXPECT_FALSE(left->m_held) << "the pressed button looks released";
        // Lifting on the pressed spot would complete an ordinary press; after Back it must add
        // neither "Hit 9" nor "Hit 1".
        Pointer({{InputSystem::Kind::Release, at}});
        std::vector<std::string> expected = {"Hit 2"};
        // Only the touch area, at y -250, has a cancel listener. Its call comes before the Back
        // action's, so it goes to the front: "Say cancel", "Hit 2".
        if (at.y < 0.0f)
            expected.insert(expected.begin(), "Say cancel");
        EXPECT_EQ(Calls(), expected) << "no release, no click; then the Back action";
    }
}
