// Leaving the screen and coming back: audio paused, the store checkpointed, one zero-length frame
// that calls off the press in progress and runs the BackgroundActions, then nothing runs or is
// drawn until the app is back; and the quit request.
#include "../core/Recorder.h"
#include "../ui/UiFixture.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/input/BackgroundAction.h"
#include "engine/input/InputSystem.h"
#include "engine/input/InputTypes.h"
#include "engine/prefs/MemoryPrefStore.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/PointerEvents.h"
#include <algorithm>
#include <functional>

using engine::InputSystem;
using namespace testing_support;

namespace
{
// Counts checkpoints in an int that belongs to the test. The store itself is handed over to the
// engine, so the test keeps no pointer to it.
struct CountingStore : engine::MemoryPrefStore
{
    int* checkpoints;
    explicit CountingStore(int* c) : checkpoints(c) {}
    void Checkpoint() override { ++*checkpoints; }
};

// Engine services with only the prefs replaced; the counter must outlive the engine made from
// them.
engine::EngineServices WithStore(int* checkpoints)
{
    engine::EngineServices s;
    s.prefs = std::make_unique<CountingStore>(checkpoints);
    return s;
}

/// A scene with a canvas, a "Pause" button whose BackgroundAction presses it, a touch area
/// ("Touch") and a Recorder that notes every frame step.
struct AppLifecycleTest : ::testing::Test
{
    // Declared before the engine, whose initialiser takes its address. Members are destroyed in
    // reverse order, so the counter also outlives the store.
    int checkpoints = 0;
    engine::Engine e{WithStore(&checkpoints)};
    engine::SceneObject* canvas = nullptr;
    Recorder* recorder = nullptr;

    AppLifecycleTest()
    {
        engine::RegisterUiTypes();
        engine::RegisterInputTypes();
        UiProbe::Register();
        engine::Log::SetQuiet(true);
        e.LoadScene("Test");
        canvas = e.GetScene().CreateObject("Canvas");
        canvas->AddComponent<engine::Canvas>("Canvas");
        engine::SceneObject* probe = e.GetScene().CreateObject("Probe");
        probe->AddComponent<UiProbe>("UiProbe");
        engine::SceneObject* pause = e.GetScene().CreateObject("Pause", canvas);
        // Clear of the touch area, which reaches 200 units to each side of the canvas centre and
        // 100 up and down. Neither covers the other until a test moves one.
        pause->transform.SetPosition({500.0f, 250.0f, 0.0f});
        auto* button = pause->AddComponent<engine::Button>("Button");
        button->onClick = {Bind(probe, "Say", StringArg("pause"))};
        pause->AddComponent<engine::BackgroundAction>("BackgroundAction")->button = button;
        engine::SceneObject* touch = e.GetScene().CreateObject("Touch", canvas);
        auto* area = touch->AddComponent<engine::PointerEvents>("PointerEvents");
        // Centred on the canvas, so a press at screen (640, 360) lands on it. Only up and cancel
        // are bound: a press alone leaves no entry in the calls.
        area->size = {400.0f, 200.0f};
        area->onPointerUp = {Bind(probe, "Say", StringArg("up"))};
        area->onPointerCancel = {Bind(probe, "Say", StringArg("cancel"))};
        engine::Scene::Activate({canvas, probe, pause, touch});
        recorder = MakeRecorder(e, "r");
        // The first frame lets the new objects start. What it recorded is then cleared, so each
        // test counts from zero.
        Frame();
        UiProbe::Calls().clear();
        Recorder::Journal().clear();
    }
    // Builds a call to an operation of the target's UiProbe. Both the path and the resolved object
    // are filled in, as no scene file is loaded here to resolve the path.
    static engine::Binding Bind(engine::SceneObject* target, const std::string& op, engine::OpArg arg)
    {
        engine::Binding b;
        b.targetPath = target->GetPath();
        b.component = "UiProbe";
        b.op = op;
        b.arg = arg;
        b.target = target;
        return b;
    }
    void Frame() { e.RunFrame(1.0f / 60.0f); }
    // Updates since the journal was last cleared, not since the engine started.
    int Updates()
    {
        return static_cast<int>(std::count(Recorder::Journal().begin(), Recorder::Journal().end(), "r.update"));
    }
};
} // namespace

TEST_F(AppLifecycleTest, AwayTheGameSettlesInOneStillFrameThenNothingRunsOrDraws)
{
    e.GetInput().Queue({InputSystem::Kind::Press, {640.0f, 360.0f}}); // on the touch area
    Frame();
    uint64_t drawn = e.GetRender().FramesRendered();
    double clock = e.GetClock().Time();
    // Cleared after the press, so the update count below starts with the settling frame.
    Recorder::Journal().clear();

    e.EnterBackground();
    EXPECT_TRUE(e.GetAudio().IsPaused());
    EXPECT_EQ(checkpoints, 1);
    Frame();
    EXPECT_EQ(UiProbe::Calls(), (std::vector<std::string>{"Say cancel", "Say pause"}))
        << "the press is called off, then the pause button pressed";
    EXPECT_EQ(Updates(), 1) << "the settling frame runs the frame steps";
    EXPECT_EQ(e.GetClock().Time(), clock) << "and takes no time";
    EXPECT_FALSE(e.GetInput().IsHeld());

    // Taken after the settling frame, so the 30 counted below are all frames spent asleep.
    long frame = e.GetClock().Frame();
    for (int i = 0; i < 30; ++i)
        Frame();
    EXPECT_TRUE(e.IsAsleep());
    EXPECT_EQ(Updates(), 1) << "asleep: no frame steps";
    EXPECT_EQ(e.GetRender().FramesRendered(), drawn) << "nothing drawn while away";
    EXPECT_EQ(e.GetClock().Frame(), frame + 30) << "frames still counted, so scripts keep in step";
    e.EnterBackground();
    EXPECT_EQ(checkpoints, 1) << "a second report while away changes nothing";

    // Queued while still away, so it is waiting when the first frame after the return runs. Had
    // the press survived, that frame would add "Say up" to the calls.
    e.GetInput().Queue({InputSystem::Kind::Release, {640.0f, 360.0f}});
    e.EnterForeground();
    EXPECT_FALSE(e.GetAudio().IsPaused());
    Frame();
    EXPECT_EQ(e.GetRender().FramesRendered(), drawn + 1);
    // One update from the settling frame and one from this frame; the 30 between them added none.
    EXPECT_EQ(Updates(), 2);
    EXPECT_EQ(UiProbe::Calls().size(), 2u) << "a late release of the called-off press does nothing";
}

// Both reports arrive before a frame can run. The settling is still owed, so the next frame
// presses the pause button, but being on screen again it is drawn as well.
TEST_F(AppLifecycleTest, BackSoonAfterLeavingTheGameStillSettles)
{
    uint64_t drawn = e.GetRender().FramesRendered();
    e.EnterBackground();
    e.EnterForeground();
    Frame();
    EXPECT_EQ(UiProbe::Calls(), (std::vector<std::string>{"Say pause"}));
    EXPECT_EQ(e.GetRender().FramesRendered(), drawn + 1) << "on screen again, the frame is drawn";
    EXPECT_FALSE(e.IsAsleep());
}

TEST_F(AppLifecycleTest, ABackgroundActionWaitsForItsButtonToBeReachable)
{
    engine::SceneObject* pause = e.GetScene().Find("Canvas/Pause");
    struct Case
    {
        const char* what;
        std::function<void()> arrange;
        bool pressed;
    };
    // Each case spoils one condition for pressing the button. Moving the touch area to (500, 250)
    // lays it over the button, which then cannot be reached.
    const Case cases[] = {
        {"reachable", [] {}, true},
        {"under a panel", [&] { e.GetScene().Find("Canvas/Touch")->transform.SetPosition({500.0f, 250.0f, 0.0f}); }, false},
        {"not interactable", [&] { pause->GetComponent<engine::Button>()->interactable = false; }, false},
        {"its object off", [&] { pause->SetActive(false); }, false},
    };
    for (const Case& c : cases)
    {
        // Undoes what the case before changed, so each one starts with a reachable button and
        // spoils only its own condition.
        e.GetScene().Find("Canvas/Touch")->transform.SetPosition({0.0f, 0.0f, 0.0f});
        pause->SetActive(true);
        pause->GetComponent<engine::Button>()->interactable = true;
        c.arrange();
        UiProbe::Calls().clear();
        e.EnterBackground();
        Frame();
        // The engine must be back before the next round, because EnterBackground does nothing
        // while it is already away.
        e.EnterForeground();
        EXPECT_EQ(!UiProbe::Calls().empty(), c.pressed) << c.what;
    }
}

// Low memory checkpoints the store without the app leaving the screen, and does not ask to quit;
// only RequestQuit sets that flag.
TEST_F(AppLifecycleTest, LowMemoryCheckpointsAndQuitIsAskedOnce)
{
    e.OnLowMemory();
    EXPECT_EQ(checkpoints, 1);
    EXPECT_FALSE(e.IsQuitRequested());
    e.RequestQuit();
    EXPECT_TRUE(e.IsQuitRequested());
}

// Interrupt shares the settling with EnterBackground, cancelling the press and running the
// background action, but neither pauses the audio nor puts the engine to sleep.
TEST_F(AppLifecycleTest, AnInterruptionSettlesTheGameButKeepsItOnScreen)
{
    // The screen turned portrait: the game is cut off from the player but still drawn, and heard.
    e.GetInput().Queue({InputSystem::Kind::Press, {640.0f, 360.0f}});
    Frame();
    // Both frames after this must be drawn, the settling one and the next, hence the 2 added at
    // the end.
    uint64_t drawn = e.GetRender().FramesRendered();
    e.Interrupt();
    Frame();
    EXPECT_EQ(UiProbe::Calls(), (std::vector<std::string>{"Say cancel", "Say pause"}));
    EXPECT_FALSE(e.GetInput().IsHeld());
    EXPECT_FALSE(e.GetAudio().IsPaused());
    EXPECT_FALSE(e.IsAsleep());
    Frame();
    EXPECT_EQ(e.GetRender().FramesRendered(), drawn + 2);
}
