/*
 * Checks the draw item an image leaves in a frame: its kind, place, size, fill and colour. Each
 * test changes the widget, runs a frame through OnlyItem and compares the single item found.
 */
#include "engine/ui/Image.h"
#include "UiFixture.h"
#include "engine/render/RenderSystem.h"

using namespace testing_support;

namespace
{
using ImageTest = UiFixture;

// The reference leads into the last frame's list, so read it before another frame is run. With no
// items, at() throws instead of reading past the end.
const engine::DrawItem& OnlyItem(engine::Engine& e)
{
    e.RunFrame(1.0f / 60.0f);
    const auto& items = e.GetRender().LastFrame().items;
    EXPECT_EQ(items.size(), 1u);
    return items.at(0);
}
} // namespace

TEST_F(ImageTest, FillKeepsTheRectangleAndFillsFromTheLeft)
{
    auto* img = AddWidget<engine::Image>("Image", "Bar", {100.0f, 50.0f}, {200.0f, 40.0f});
    img->SetFillAmount(0.25f);
    const engine::DrawItem& item = OnlyItem(e);
    EXPECT_EQ(item.kind, engine::DrawItem::Kind::Rect) << "no sprite: a plain rectangle";
    EXPECT_EQ(item.layer, 1);
    // Canvas positions count from the centre with y up, screen ones from the top left with y down:
    // 640 + 100 = 740 and 360 - 50 = 310.
    EXPECT_EQ(item.center, (engine::Vec2{740.0f, 310.0f}));
    EXPECT_EQ(item.size, (engine::Vec2{200.0f, 40.0f}));
    EXPECT_FLOAT_EQ(item.fill, 0.25f);

    img->SetFillAmount(3.0f);
    img->SetSprite("bar");
    const engine::DrawItem& full = OnlyItem(e);
    EXPECT_EQ(full.kind, engine::DrawItem::Kind::Sprite);
    EXPECT_EQ(full.sprite, "bar");
    EXPECT_FLOAT_EQ(full.fill, 1.0f) << "the fill is clamped";
}

TEST_F(ImageTest, AButtonThatIsNotInteractableDimsItsImage)
{
    engine::Button* b = AddButton("Ok", {0.0f, 0.0f}, {});
    auto* img = b->GetSceneObject()->AddComponent<engine::Image>("Image");
    img->color = {1.0f, 0.5f, 1.0f, 1.0f};
    EXPECT_EQ(OnlyItem(e).color, img->color);
    b->SetInteractable(false);
    engine::Color dimmed = OnlyItem(e).color;
    // The disabled colour multiplies the image's own, so green becomes 0.5 times its green.
    EXPECT_FLOAT_EQ(dimmed.g, 0.5f * b->disabledColor.g);
    EXPECT_FLOAT_EQ(dimmed.a, b->disabledColor.a);
}
