/*
 * Checks a text widget's two outputs: the trace events that SetText writes and the draw item a
 * frame makes of it. The drawing tests set the text and a scale, run one frame and compare the
 * single item with the scaled numbers.
 */
#include "engine/ui/Text.h"
#include "UiFixture.h"
#include "engine/render/RenderSystem.h"

using namespace testing_support;

namespace
{
using TextTest = UiFixture;
} // namespace

TEST_F(TextTest, SetTextTracesOnlyChanges)
{
    std::string trace = OpenTrace("text_set");
    auto* t = AddWidget<engine::Text>("Text", "Score", {0.0f, 300.0f}, {300.0f, 50.0f});
    // Four calls but two changes, so a label set to the same text every frame does not fill the
    // trace.
    for (const char* v : {"3", "3", "4", "4"})
        t->SetText(v);
    EXPECT_EQ(t->GetText(), "4");
    auto events = TraceEvents(trace, "text");
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0]["path"], "Canvas/Score");
    EXPECT_EQ(events[0]["text"], "3");
    EXPECT_EQ(events[1]["text"], "4");
}

TEST_F(TextTest, DrawsAlignedInItsRectangle)
{
    auto* t = AddWidget<engine::Text>("Text", "Score", {0.0f, 300.0f}, {300.0f, 50.0f});
    t->SetText("12");
    t->alignment = engine::Text::Alignment::Right;
    // The scale applies to rectangle and letters alike: 300 x 50 becomes 600 x 100, and the font
    // size doubles to 48. The centre stays at 360 - 300 = 60 from the top.
    t->GetTransform().localScale = {2.0f, 2.0f, 1.0f};
    e.RunFrame(1.0f / 60.0f);
    const auto& items = e.GetRender().LastFrame().items;
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].kind, engine::DrawItem::Kind::Text);
    EXPECT_EQ(items[0].text, "12");
    EXPECT_EQ(items[0].align, 1);
    EXPECT_EQ(items[0].center, (engine::Vec2{640.0f, 60.0f}));
    EXPECT_EQ(items[0].size, (engine::Vec2{600.0f, 100.0f}));
    EXPECT_FLOAT_EQ(items[0].fontSize, 48.0f);
    EXPECT_EQ(items[0].outline, 0.0f);
}

TEST_F(TextTest, OutlineScalesWithTheTextAndKeepsItsColour)
{
    auto* t = AddWidget<engine::Text>("Text", "Score", {0.0f, 300.0f}, {300.0f, 50.0f});
    t->SetText("12");
    t->outlineWidth = 2.5f;
    t->outlineColor = {0.1f, 0.2f, 0.3f, 0.8f};
    // The mirrored y scale must not turn the outline negative: 2.5 at a scale of 2 gives 5.
    t->GetTransform().localScale = {2.0f, -2.0f, 1.0f};
    e.RunFrame(1.0f / 60.0f);
    const auto& items = e.GetRender().LastFrame().items;
    ASSERT_EQ(items.size(), 1u);
    EXPECT_FLOAT_EQ(items[0].outline, 5.0f);
    EXPECT_EQ(items[0].outlineColor, (engine::Color{0.1f, 0.2f, 0.3f, 0.8f}));
}
