/*
 * Checks how a button turns a press and a release, or a click asked for by path, into calls of its
 * bound operations. Each test places buttons on the fixture's canvas, sends pointer input in
 * canvas positions and compares the strings the operations left in Calls(). That list grows until
 * it is cleared, so tests that loop over cases empty it before each tap.
 */
#include "UiFixture.h"
#include "engine/input/InputSystem.h"

using engine::InputSystem;
using namespace testing_support;

namespace
{
using ButtonTest = UiFixture;
} // namespace

TEST_F(ButtonTest, ClickCallsTheBoundOperationWithItsArgument)
{
    struct Case
    {
        std::string op;
        engine::OpArg arg;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"Hit", IntArg(3), "Hit 3"},
        {"Amount", FloatArg(0.5f), "Amount 0.5"},
        {"Say", StringArg("go"), "Say go"},
        {"Ping", {}, "Ping"},
    };
    engine::Button* b = AddButton("Ok", {0.0f, 0.0f}, {});
    for (const Case& c : cases)
    {
        // The second listener shows that the whole list is called, in order, and not just its
        // first entry.
        b->onClick = {Bind(c.op, c.arg), Bind("Ping")};
        Calls().clear();
        Tap({90.0f, -40.0f}); // inside the 200 x 100 rectangle, near a corner
        EXPECT_EQ(Calls(), (std::vector<std::string>{c.expected, "Ping"})) << c.op;
    }
}

TEST_F(ButtonTest, AButtonThatCannotBeClickedDoesNothing)
{
    struct Case
    {
        std::string name;
        // A plain function pointer is enough, as the lambdas below capture nothing.
        void (*spoil)(engine::Button&);
        std::string reason; ///< a word of what ClickPath says
    };
    const std::vector<Case> cases = {
        {"NotInteractable", [](engine::Button& b) { b.interactable = false; }, "interactable"},
        {"Inactive", [](engine::Button& b) { b.GetSceneObject()->SetActive(false); }, "inactive"},
        {"Disabled", [](engine::Button& b) { b.SetEnabled(false); }, "disabled"},
    };
    for (const Case& c : cases)
    {
        engine::Button* b = AddButton(c.name, {0.0f, 0.0f}, {Bind("Ping")});
        c.spoil(*b);
        Calls().clear();
        Tap({0.0f, 0.0f});
        std::string why;
        EXPECT_FALSE(e.GetInput().ClickPath(e.GetScene(), "Canvas/" + c.name, &why)) << c.name;
        // ClickPath's clicks act in the next frame, so one is run before Calls() is checked; a
        // click queued despite the refusal would show here.
        e.RunFrame(1.0f / 60.0f);
        EXPECT_TRUE(Calls().empty()) << c.name;
        EXPECT_NE(why.find(c.reason), std::string::npos) << c.name << ": " << why;
        // The cases share one position, so the old button is taken away before the next one is
        // added there.
        b->GetSceneObject()->SetActive(false);
    }
}

TEST_F(ButtonTest, PressOnOneButtonAndReleaseOnAnotherClicksNeither)
{
    AddButton("A", {-300.0f, 0.0f}, {Bind("Hit", IntArg(1))});
    AddButton("B", {300.0f, 0.0f}, {Bind("Hit", IntArg(2))});
    Pointer({{InputSystem::Kind::Press, {-300.0f, 0.0f}}, {InputSystem::Kind::Move, {0.0f, 0.0f}}});
    // The release comes in a later call than the press, so the button pressed must be remembered
    // between frames. The tap on B afterwards shows that the broken-off press leaves nothing
    // behind.
    Pointer({{InputSystem::Kind::Release, {300.0f, 0.0f}}});
    EXPECT_TRUE(Calls().empty());
    Tap({300.0f, 0.0f});
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Hit 2"}));
}

TEST_F(ButtonTest, ClickPathClicksNextFrameAndTracesTheClick)
{
    std::string trace = OpenTrace("button_click_path");
    AddButton("Ok", {100.0f, 100.0f}, {Bind("Hit", IntArg(7))});
    std::string why;
    ASSERT_TRUE(e.GetInput().ClickPath(e.GetScene(), "Canvas/Ok", &why)) << why;
    EXPECT_TRUE(Calls().empty()) << "input waits for the frame";
    e.RunFrame(1.0f / 60.0f);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Hit 7"}));
    EXPECT_FALSE(e.GetInput().ClickPath(e.GetScene(), "Canvas/Missing", &why));
    // One event is expected although ClickPath was called twice: the path that is not found traces
    // no click.
    auto clicks = TraceEvents(trace, "click");
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0]["path"], "Canvas/Ok");
}
