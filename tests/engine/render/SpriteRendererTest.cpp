/*
 * Draws one SpriteRenderer into a DrawList and checks the item it adds. The sprite sits on a child
 * of a moved, turned and scaled parent, so the item is right only if both transforms are combined
 * before the view turns units into pixels. No frame is run: Draw is called directly.
 */
#include "engine/render/SpriteRenderer.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/runtime/Engine.h"
#include <gtest/gtest.h>

using namespace engine;

TEST(SpriteRendererTest, ItemFollowsWorldPlaceRotationAndScale)
{
    Engine e{{}};
    e.LoadScene("Test");
    SceneObject* parent = e.GetScene().CreateObject("Parent");
    parent->transform.localPosition = {1.0f, 0.0f, 0.0f};
    parent->transform.localRotation = 90.0f;
    parent->transform.localScale = {2.0f, 2.0f, 1.0f};
    SceneObject* child = e.GetScene().CreateObject("Bottle", parent);
    child->transform.SetParent(&parent->transform, false);
    child->transform.localPosition = {1.0f, 0.0f, 0.0f}; // 2 units up after the turn and scale
    child->transform.localScale = {-0.5f, 1.5f, 1.0f};
    auto* sr = child->AddComponent<SpriteRenderer>("SpriteRenderer");
    sr->sprite = "bottle";
    sr->size = {0.5f, 2.0f};
    sr->sortingOrder = 4;
    Scene::Activate({parent});

    View view; // centre (0,0), 72 px per unit
    DrawList list;
    sr->Draw(list, view);
    ASSERT_EQ(list.items.size(), 1u);
    const DrawItem& it = list.items[0];
    EXPECT_EQ(it.kind, DrawItem::Kind::Sprite);
    EXPECT_EQ(it.sprite, "bottle");
    EXPECT_EQ(it.layer, 0);
    EXPECT_EQ(it.order, 4);
    // The child's (1, 0) is doubled and turned to (0, 2), then moved by the parent's (1, 0): world
    // (1, 2), screen (712, 216), as screen y grows downwards.
    EXPECT_NEAR(it.center.x, 640.0f + 72.0f, 1e-3f);
    EXPECT_NEAR(it.center.y, 360.0f - 2.0f * 72.0f, 1e-3f);
    EXPECT_NEAR(it.size.x, 0.5f * 1.0f * 72.0f, 1e-3f); // |2 * -0.5|
    EXPECT_NEAR(it.size.y, 2.0f * 3.0f * 72.0f, 1e-3f);
    EXPECT_NEAR(it.rotation, 90.0f, 1e-4f);
    EXPECT_TRUE(it.flipX) << "a negative x scale mirrors the sprite";

    sr->sprite.clear();
    // Without this the first draw's item would still be in the list.
    list.Clear();
    sr->Draw(list, view);
    EXPECT_TRUE(list.items.empty()) << "no sprite, nothing drawn";
}
