/*
 * Runs an engine without a window frame by frame and reads back what the render system collected:
 * the sorted items, the view and the frame count. Marker components add one tagged item each, so
 * the sequence of texts shows the drawing order. Objects are created, given their components and
 * passed to Scene::Activate before RunFrame. Collecting is put off until LastFrame is called or a
 * scene load is about to take the objects away.
 */
#include "engine/render/RenderSystem.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Engine.h"
#include <gtest/gtest.h>

using namespace engine;

namespace
{
/// Adds one item tagged by its text, in a layer and order of its own.
struct Marker : Component, IDrawable
{
    int layer = 0, order = 0;
    std::string label;
    int* draws = nullptr; ///< counts the calls, when set
    void Draw(DrawList& list, const View&) override
    {
        if (draws)
            ++*draws;
        DrawItem item;
        item.kind = DrawItem::Kind::Rect;
        item.layer = layer;
        item.order = order;
        item.text = label;
        list.Add(std::move(item));
    }
};
} // namespace

TEST(RenderSystemTest, DrawsByLayerThenOrderThenInsertion)
{
    Engine e{{}};
    e.LoadScene("Test");
    struct Case
    {
        const char* label;
        int layer, order;
        bool active = true, enabled = true;
    };
    // The layer is compared first: "ui-low" has order -5, below the -2 of "world-neg", yet it
    // comes later because it is in layer 1. "world-3a" and "world-3b" tie on both keys and must
    // keep the order they were added in. "hidden" has an inactive object and "off" a disabled
    // component; either is enough to leave the item out.
    const Case cases[] = {
        {"ui-low", 1, -5},  {"world-3a", 0, 3}, {"world-neg", 0, -2},       {"hidden", 0, 0, false},
        {"world-3b", 0, 3}, {"ui-top", 1, 9},   {"off", 0, 0, true, false}, {"world-0", 0, 0},
    };
    std::vector<SceneObject*> built;
    for (const Case& c : cases)
    {
        SceneObject* o = e.GetScene().CreateObject(c.label);
        auto* m = o->AddComponent<Marker>("Marker");
        m->layer = c.layer;
        m->order = c.order;
        m->label = c.label;
        m->SetEnabled(c.enabled);
        o->SetActive(c.active);
        built.push_back(o);
    }
    Scene::Activate(built);
    e.RunFrame(1.0f / 60.0f);

    std::vector<std::string> drawn;
    for (const DrawItem& item : e.GetRender().LastFrame().items)
        drawn.push_back(item.text);
    std::vector<std::string> expected = {"world-neg", "world-0", "world-3a", "world-3b", "ui-low", "ui-top"};
    EXPECT_EQ(drawn, expected);
}

TEST(RenderSystemTest, UsesTheMainCamerasView)
{
    Engine e{{}};
    e.LoadScene("Test");
    SceneObject* o = e.GetScene().CreateObject("Camera");
    auto* cam = o->AddComponent<Camera>("Camera");
    cam->orthographicSize = 7.0f;
    o->transform.localPosition = {2.0f, 3.0f, 0.0f};
    Scene::Activate({o});
    e.RunFrame(1.0f / 60.0f);
    // The parentheses keep the commas inside the braces from splitting the macro's arguments.
    EXPECT_EQ(e.GetRender().LastView().cameraCenter, (Vec2{2.0f, 3.0f}));
    EXPECT_EQ(e.GetRender().LastView().orthographicSize, 7.0f);
}

TEST(RenderSystemTest, HeadlessCollectsAFrameOnlyWhenItIsAskedFor)
{
    Engine e{{}};
    e.LoadScene("Test");
    SceneObject* o = e.GetScene().CreateObject("Marked");
    auto* m = o->AddComponent<Marker>("Marker");
    m->label = "first";
    int draws = 0;
    m->draws = &draws;
    Scene::Activate({o});
    for (int i = 0; i < 3; ++i)
        e.RunFrame(1.0f / 60.0f);
    EXPECT_EQ(draws, 0) << "nothing presents a headless frame";
    // Frames are counted as they run, even though none has been collected yet.
    EXPECT_EQ(e.GetRender().FramesRendered(), 3u);

    // This call triggers the collection; the one on the next line gets the same list, so `draws`
    // ends at 1 and not 2.
    ASSERT_EQ(e.GetRender().LastFrame().items.size(), 1u);
    EXPECT_EQ(e.GetRender().LastFrame().items[0].text, "first");
    EXPECT_EQ(draws, 1) << "collected once, at the first ask";

    // A frame of a scene that is then unloaded is collected before the scene goes, with what the
    // load keeps.
    SceneObject* k = e.GetScene().CreateObject("Kept");
    k->AddComponent<Marker>("Marker")->label = "kept";
    Scene::Activate({k});
    e.DontDestroyOnLoad(k);
    e.RunFrame(1.0f / 60.0f);
    // Nobody has asked for the last frame yet, and the load destroys the "first" marker, so the
    // load itself has to collect. After it `m` must not be used any more.
    e.LoadScene("Other");
    EXPECT_EQ(draws, 2);
    std::vector<std::string> drawn;
    for (const DrawItem& item : e.GetRender().LastFrame().items)
        drawn.push_back(item.text);
    EXPECT_EQ(drawn, (std::vector<std::string>{"first", "kept"}));
}
