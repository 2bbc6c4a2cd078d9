/*
 * Checks a scrollbar's two sides: the value it hands to its listeners and where its handle is
 * drawn. The first test sets values and reads Calls(); the second sets the fields directly, runs a
 * frame and reads the one item drawn.
 */
#include "engine/ui/Scrollbar.h"
#include "UiFixture.h"
#include "engine/render/RenderSystem.h"

using namespace testing_support;

namespace
{
using ScrollbarTest = UiFixture;
} // namespace

TEST_F(ScrollbarTest, AChangedValueGoesToTheListenersThatTakeNoArgumentOfTheirOwn)
{
    auto* bar = AddWidget<engine::Scrollbar>("Scrollbar", "Power", {0.0f, 0.0f}, {400.0f, 40.0f});
    // "Amount" is bound without an argument and so gets the new value, while "Hit" keeps its own
    // 5.
    bar->onValueChanged = {Bind("Amount"), Bind("Hit", IntArg(5))};
    bar->SetValue(0.75f);
    // The same value again calls nobody. The -2 after it is clamped to 0, which is a change, so
    // both listeners are called once more.
    bar->SetValue(0.75f);
    bar->SetValue(-2.0f);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Amount 0.75", "Hit 5", "Amount 0", "Hit 5"}));
    EXPECT_EQ(bar->value, 0.0f);
}

TEST_F(ScrollbarTest, TheHandleSitsAlongTheBarByValueAndDirection)
{
    using D = engine::Scrollbar::Direction;
    struct Case
    {
        D direction;
        engine::Vec2 size, center, handle; ///< bar size; the handle's screen centre and size
    };
    // A bar at the screen centre, value 1, handle a quarter of its length.
    const std::vector<Case> cases = {
        {D::LeftToRight, {400.0f, 40.0f}, {790.0f, 360.0f}, {100.0f, 40.0f}},
        {D::RightToLeft, {400.0f, 40.0f}, {490.0f, 360.0f}, {100.0f, 40.0f}},
        {D::BottomToTop, {40.0f, 400.0f}, {640.0f, 210.0f}, {40.0f, 100.0f}},
        {D::TopToBottom, {40.0f, 400.0f}, {640.0f, 510.0f}, {40.0f, 100.0f}},
    };
    auto* bar = AddWidget<engine::Scrollbar>("Scrollbar", "Bar", {0.0f, 0.0f}, {0.0f, 0.0f});
    bar->value = 1.0f;
    bar->handleSize = 0.25f;
    for (const Case& c : cases)
    {
        bar->direction = c.direction;
        bar->size = c.size;
        e.RunFrame(1.0f / 60.0f);
        const auto& items = e.GetRender().LastFrame().items;
        ASSERT_EQ(items.size(), 1u);
        EXPECT_EQ(items[0].center, c.center) << static_cast<int>(c.direction);
        EXPECT_EQ(items[0].size, c.handle) << static_cast<int>(c.direction);
    }
}
