#include "engine/input/ScrollRect.h"
#include "../ui/UiFixture.h"
#include "engine/core/Scene.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Scrollbar.h"

using namespace testing_support;
using Kind = engine::InputSystem::Kind;

namespace
{

/// A 600 px wide view at the screen centre holding a strip of three pages 400 px apart, with a
/// button on the middle page, and the scroll bar that places it.
struct ScrollRectTest : UiFixture
{
    engine::ScrollRect* view = nullptr;
    engine::Scrollbar* bar = nullptr;
    engine::SceneObject* strip = nullptr;

    ScrollRectTest()
    {
        bar = AddWidget<engine::Scrollbar>("Scrollbar", "Bar", {0.0f, -300.0f}, {400.0f, 20.0f});
        view = AddWidget<engine::ScrollRect>("ScrollRect", "View", {0.0f, 0.0f}, {600.0f, 400.0f});
        strip = e.GetScene().CreateObject("Strip", view->GetSceneObject());
        for (int i = 0; i < 3; ++i)
            e.GetScene().CreateObject("Page" + std::to_string(i), strip)->transform.localPosition = {
                400.0f * static_cast<float>(i), 0.0f, 0.0f};
        engine::Scene::Activate({strip});
        AddButton("Play", {400.0f, 0.0f}, {Bind("Ping")}, strip->transform.GetChild(1)->GetOwner());
        view->content = strip;
        view->horizontalScrollbar = bar;
        e.RunFrame(1.0f / 60.0f);
    }
    float StripX() { return strip->transform.localPosition.x; }
};

} // namespace

TEST_F(ScrollRectTest, TheBarsValuePlacesTheContentAcrossTheSpanOfItsChildren)
{
    EXPECT_FLOAT_EQ(view->GetTravel(), 800.0f);
    for (float v : {0.0f, 0.5f, 1.0f})
    {
        bar->SetValue(v);
        e.RunFrame(1.0f / 60.0f);
        EXPECT_FLOAT_EQ(StripX(), -800.0f * v);
    }
    view->travel = 100.0f; // a set travel wins over the children's span
    e.RunFrame(1.0f / 60.0f);
    EXPECT_FLOAT_EQ(StripX(), -100.0f);
}

TEST_F(ScrollRectTest, DraggingSidewaysMovesTheValueAndClicksNothing)
{
    bar->SetValue(0.5f); // the middle page, with its button, under the screen centre
    e.RunFrame(1.0f / 60.0f);
    Pointer({{Kind::Press, {0.0f, 0.0f}}});
    Pointer({{Kind::Move, {-5.0f, 0.0f}}}); // within the threshold: still a press
    EXPECT_FLOAT_EQ(bar->value, 0.5f);
    Pointer({{Kind::Move, {-20.0f, 0.0f}}}); // becomes a drag here
    Pointer({{Kind::Move, {-5000.0f, 0.0f}}});
    EXPECT_FLOAT_EQ(bar->value, 1.0f);
    Pointer({{Kind::Move, {-220.0f, 0.0f}}}); // 200 px left of where the drag began: a quarter of the span
    EXPECT_FLOAT_EQ(bar->value, 0.75f);
    EXPECT_FLOAT_EQ(StripX(), -600.0f);
    Pointer({{Kind::Release, {-220.0f, 0.0f}}}); // over the button, which came along: a drag is no click
    EXPECT_TRUE(Calls().empty());
    Tap({-200.0f, 0.0f});
    EXPECT_EQ(Calls(), std::vector<std::string>{"Ping"});
}

TEST_F(ScrollRectTest, ATapOnAPageButtonStillClicksAndAPressOutsideTheViewDragsNothing)
{
    bar->SetValue(0.5f);
    e.RunFrame(1.0f / 60.0f);
    Tap({0.0f, 0.0f});
    EXPECT_EQ(Calls(), std::vector<std::string>{"Ping"});
    Pointer({{Kind::Press, {0.0f, 300.0f}}}); // above the view
    Pointer({{Kind::Move, {-300.0f, 300.0f}}});
    Pointer({{Kind::Release, {-300.0f, 300.0f}}});
    EXPECT_FLOAT_EQ(bar->value, 0.5f);
}
