/*
 * Follows a line from the points set on its component to the single polyline item in the frame
 * that is drawn. The object has to be activated and a frame run before LastFrame() shows anything
 * of it, and a later change shows only after another frame.
 */
#include "engine/render/LineRenderer.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/RenderSystem.h"
#include "engine/runtime/Engine.h"
#include <gtest/gtest.h>

using namespace engine;

TEST(LineRendererTest, SetPositionIsWhatIsDrawn)
{
    Engine e{{}};
    e.LoadScene("Test");
    SceneObject* o = e.GetScene().CreateObject("Band");
    auto* line = o->AddComponent<LineRenderer>("LineRenderer");
    line->startWidth = 0.2f;
    line->endWidth = 0.1f;
    // The count comes first, because SetPosition ignores an index at or beyond it.
    line->SetPositionCount(3);
    line->SetPosition(0, {-1.0f, 0.0f, 0.0f});
    line->SetPosition(1, {0.0f, 0.0f, 0.0f});
    line->SetPosition(2, {0.0f, 3.0f, 0.0f});
    line->SetPosition(3, {9.0f, 9.0f, 0.0f}); // out of range: ignored
    line->SetSortingOrder(-1);
    Scene::Activate({o});
    EXPECT_EQ(line->GetPositionCount(), 3);
    EXPECT_EQ(line->GetPosition(2), (Vec3{0.0f, 3.0f, 0.0f}));

    e.RunFrame(1.0f / 60.0f);
    ASSERT_EQ(e.GetRender().LastFrame().items.size(), 1u);
    const DrawItem& it = e.GetRender().LastFrame().items[0];
    EXPECT_EQ(it.kind, DrawItem::Kind::Polyline);
    EXPECT_EQ(it.order, -1);
    ASSERT_EQ(it.points.size(), 3u);
    // The scene has no camera, and a world unit is 72 px here: 3 units up from the centre gives y
    // = 360 - 216 = 144.
    EXPECT_EQ(it.points[2], (Vec2{640.0f, 360.0f - 3.0f * 72.0f}));
    // Width by length along the line: a quarter of the way at the middle point.
    EXPECT_NEAR(it.widths[0], 0.2f * 72.0f, 1e-3f);
    // The segments are 1 and 3 units long, so the middle point is at 1/4 of the length: 0.2 - 0.1
    // / 4 = 0.175. Going by point index would give 0.15.
    EXPECT_NEAR(it.widths[1], 0.175f * 72.0f, 1e-3f);
    EXPECT_NEAR(it.widths[2], 0.1f * 72.0f, 1e-3f);

    line->SetPositionCount(1);
    e.RunFrame(1.0f / 60.0f);
    EXPECT_TRUE(e.GetRender().LastFrame().items.empty()) << "one point is no line";
}
