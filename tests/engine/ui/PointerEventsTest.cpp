/*
 * Checks the widget that reports a pointer going down on it and coming up again, and the input
 * state that goes with it. "Hit 1" stands for down and "Hit 0" for up. Input comes either as
 * pointer events in canvas positions or by the widget's path, and both are expected to give the
 * same calls.
 */
#include "engine/ui/PointerEvents.h"
#include "UiFixture.h"
#include "engine/input/InputSystem.h"

using engine::InputSystem;
using namespace testing_support;

namespace
{
struct PointerEventsTest : UiFixture
{
    engine::PointerEvents* touch = nullptr;
    PointerEventsTest()
    {
        touch = AddWidget<engine::PointerEvents>("PointerEvents", "Touch", {0.0f, 0.0f}, {400.0f, 400.0f});
        touch->onPointerDown = {Bind("Hit", IntArg(1))};
        touch->onPointerUp = {Bind("Hit", IntArg(0))};
    }
};
} // namespace

TEST_F(PointerEventsTest, DownOnTheWidgetThenUpWhereverThePointerIs)
{
    Pointer({{InputSystem::Kind::Press, {10.0f, 10.0f}}});
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Hit 1"}));
    EXPECT_TRUE(e.GetInput().IsHeld());
    EXPECT_TRUE(e.GetInput().WasPressedThisFrame());
    // Well outside the widget, which reaches 200 from the centre each way; the release there must
    // still go to it. On the screen the point is 640 + 500 = 1140 and 360 + 300 = 660.
    Pointer({{InputSystem::Kind::Move, {500.0f, -300.0f}}});
    EXPECT_FALSE(e.GetInput().WasPressedThisFrame());
    EXPECT_EQ(e.GetInput().GetPosition(), (engine::Vec2{1140.0f, 660.0f}));
    Pointer({{InputSystem::Kind::Release, {500.0f, -300.0f}}});
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Hit 1", "Hit 0"}));
    EXPECT_FALSE(e.GetInput().IsHeld());
    EXPECT_TRUE(e.GetInput().WasReleasedThisFrame());
}

TEST_F(PointerEventsTest, PressPathAndReleasePathActAsThePlayer)
{
    std::string why;
    EXPECT_FALSE(e.GetInput().ReleasePath(e.GetScene(), "Canvas/Touch", &why)) << "nothing is held";
    ASSERT_TRUE(e.GetInput().PressPath(e.GetScene(), "Canvas/Touch", &why)) << why;
    // Refused although no frame has run yet, so a press that is still waiting already counts as
    // held.
    EXPECT_FALSE(e.GetInput().PressPath(e.GetScene(), "Canvas/Touch", &why)) << "already held";
    e.RunFrame(1.0f / 60.0f);
    EXPECT_TRUE(e.GetInput().IsHeld());
    ASSERT_TRUE(e.GetInput().ReleasePath(e.GetScene(), "Canvas/Touch", &why)) << why;
    e.RunFrame(1.0f / 60.0f);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Hit 1", "Hit 0"}));
    touch->GetSceneObject()->SetActive(false);
    EXPECT_FALSE(e.GetInput().PressPath(e.GetScene(), "Canvas/Touch", &why));
    EXPECT_NE(why.find("inactive"), std::string::npos) << why;
}
