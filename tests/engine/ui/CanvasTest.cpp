/*
 * Checks which widget is on top where several overlap, both in the order they are drawn and in
 * which one takes the press. Tests stack widgets at the canvas centre, tap there and read Calls(),
 * and the first also reads the sprites of the last frame.
 */
#include "UiFixture.h"
#include "engine/core/Scene.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

using namespace testing_support;

namespace
{
using CanvasTest = UiFixture;
} // namespace

TEST_F(CanvasTest, AHigherCanvasThenALaterSiblingIsOnTop)
{
    // The higher canvas comes first in the scene: its sorting order, not the scene order, puts it on top.
    engine::SceneObject* high = e.GetScene().CreateObject("High");
    high->AddComponent<engine::Canvas>("Canvas")->sortingOrder = 2;
    engine::Scene::Activate({high});
    // Gives a button an image of its own size, so that its place in the drawing order can be read
    // from the sprite's name.
    auto look = [](engine::Button* b, const std::string& sprite)
    {
        auto* img = b->GetSceneObject()->AddComponent<engine::Image>("Image");
        img->size = b->size;
        img->sprite = sprite;
        engine::Scene::Activate({b->GetSceneObject()});
    };
    engine::Button* top = AddButton("Top", {0.0f, 0.0f}, {Bind("Hit", IntArg(3))}, high);
    look(top, "top");
    look(AddButton("Under1", {0.0f, 0.0f}, {Bind("Hit", IntArg(1))}), "under1");
    look(AddButton("Under2", {0.0f, 0.0f}, {Bind("Hit", IntArg(2))}), "under2");

    Tap({0.0f, 0.0f});
    std::vector<std::string> drawn;
    for (const engine::DrawItem& item : e.GetRender().LastFrame().items)
        drawn.push_back(item.sprite);
    // Items are listed from the bottom up, so the last one drawn is the one the tap should find.
    EXPECT_EQ(drawn, (std::vector<std::string>{"under1", "under2", "top"}));
    // With the higher canvas's button gone, the same tap falls to Under2, the later of the two
    // siblings.
    top->GetSceneObject()->SetActive(false);
    Tap({0.0f, 0.0f});
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Hit 3", "Hit 2"}));
}

TEST_F(CanvasTest, ALabelOnAButtonPassesThePressToIt)
{
    engine::Button* b = AddButton("Play", {0.0f, 0.0f}, {Bind("Ping")});
    // The label is the button's child and covers its centre, so the tap meets the text first and
    // has to pass up to the parent.
    auto* label =
        AddWidget<engine::Text>("Text", "Label", {0.0f, 0.0f}, {180.0f, 60.0f}, b->GetSceneObject());
    label->text = "Play";
    Tap({0.0f, 0.0f});
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Ping"}));
}

TEST_F(CanvasTest, APlainImageBlocksWhatLiesBelow)
{
    AddButton("Ok", {0.0f, 0.0f}, {Bind("Ping")});
    // The panel is the button's later sibling, not its child, so a press it takes does not reach
    // the button.
    auto* panel = AddWidget<engine::Image>("Image", "Panel", {0.0f, 0.0f}, {400.0f, 400.0f});
    Tap({0.0f, 0.0f});
    EXPECT_TRUE(Calls().empty());
    panel->raycastTarget = false;
    Tap({0.0f, 0.0f});
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Ping"}));
}
