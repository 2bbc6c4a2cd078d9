/*
 * Runs Swipe_Menu on a strip of pages and a scroll bar and checks its arithmetic frame by frame.
 * The pages sit evenly between 0 and 1 on the bar. While the pointer is held, the bar's value is
 * recorded in scroll_pos; otherwise the bar moves a tenth of the remaining way towards the page
 * nearest to scroll_pos. In both states that page's scale moves a tenth of the way towards 1 and
 * the others' towards 0.
 */
#include "game/menu/Swipe_Menu.h"
#include "MenuExtrasFixture.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Scrollbar.h"

using namespace testing_support;
using Kind = engine::InputSystem::Kind;

namespace
{

/// A strip of `pages` pages, each at scale (0.5, 0.5, 1), and its scroll bar.
struct StripTest : MenuExtrasFixture
{
    engine::SceneObject* strip = nullptr;
    engine::Scrollbar* bar = nullptr;
    game::Swipe_Menu* menu = nullptr;

    void Build(int pages)
    {
        engine::SceneObject* barObject = Make("Bar");
        bar = barObject->AddComponent<engine::Scrollbar>("Scrollbar");
        strip = Make("Strip");
        for (int i = 0; i < pages; ++i)
            Make("Page" + std::to_string(i), strip)->transform.localScale = {0.5f, 0.5f, 1.0f};
        menu = strip->AddComponent<game::Swipe_Menu>("Swipe_Menu");
        menu->scrollbar = barObject;
        // Activated last, once the pages exist and the scroll bar is assigned, so the component
        // never starts half set up.
        engine::Scene::Activate({strip});
    }
    engine::Vec3 Scale(size_t page) { return strip->transform.GetChild(page)->localScale; }
    /// Presses or releases the pointer on empty screen (no widget, no collider) and runs a frame.
    void Pointer(Kind kind)
    {
        e.GetInput().Queue({kind, {50.0f, 50.0f}});
        Frame();
    }
};

void ExpectScale(engine::Vec3 s, float xy, float z)
{
    EXPECT_FLOAT_EQ(s.x, xy);
    EXPECT_FLOAT_EQ(s.y, xy);
    EXPECT_FLOAT_EQ(s.z, z);
}

} // namespace

TEST_F(StripTest, WithTwoPagesTheRecordedValueChoosesAPageInsideStrictHalfIntervals)
{
    struct Case
    {
        float scrollPos;
        int chosen; // -1: none
    };
    // A page owns the values less than half a page spacing away. With two pages the spacing is 1,
    // so page 0 owns -0.5 to 0.5 and page 1 owns 0.5 to 1.5, ends excluded. A value on an end, or
    // beyond the last interval, chooses nothing.
    const std::vector<Case> cases = {{0.0f, 0},  {-0.49f, 0}, {0.49f, 0}, {0.5f, -1}, {-0.5f, -1},
                                     {0.51f, 1}, {1.49f, 1},  {1.5f, -1}, {2.0f, -1}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.scrollPos);
        // A fresh scene for each case, because Build() creates its objects anew.
        e.LoadScene("Menu");
        Build(2);
        bar->value = 0.5f;
        menu->scroll_pos = c.scrollPos;
        Frame();
        EXPECT_EQ(menu->pos, (std::vector<float>{0.0f, 1.0f}));
        // One frame covers a tenth of the gap: from 0.5 towards 0 gives 0.45, towards 1 gives
        // 0.55, and with no page chosen the bar stays.
        EXPECT_FLOAT_EQ(bar->value, c.chosen == 0 ? 0.45f : c.chosen == 1 ? 0.55f : 0.5f);
        for (size_t page = 0; page < 2; ++page)
        {
            // Build() sets the third component to 1 and the scaling step writes 0, so it shows
            // whether that step ran at all.
            if (c.chosen < 0)
                ExpectScale(Scale(page), 0.5f, 1.0f); // untouched, third component too
            else
                ExpectScale(Scale(page), static_cast<int>(page) == c.chosen ? 0.55f : 0.45f, 0.0f);
        }
    }
}

TEST_F(StripTest, FourPagesSitAThirdApartAndTheChosenOneGrowsWhileTheOthersShrinkTowardZero)
{
    Build(4);
    bar->value = 0.6f;
    menu->scroll_pos = 0.6f; // nearest page 2, at 2/3
    Frame();
    const float third = 1.0f / 3.0f;
    // The expected positions are multiples of the same float third, since the vectors are compared
    // exactly.
    EXPECT_EQ(menu->pos, (std::vector<float>{0.0f, third, third * 2.0f, third * 3.0f}));
    EXPECT_NEAR(bar->value, 0.6f + (2.0f / 3.0f - 0.6f) * 0.1f, 1e-6f);
    for (size_t page = 0; page < 4; ++page)
        ExpectScale(Scale(page), page == 2 ? 0.55f : 0.45f, 0.0f);
    // Each frame leaves nine tenths of the gap, so after 200 frames practically nothing of it
    // remains.
    for (int i = 0; i < 200; ++i)
        Frame();
    EXPECT_NEAR(bar->value, 2.0f / 3.0f, 1e-5f);
    ExpectScale(Scale(2), 1.0f, 0.0f);
    EXPECT_NEAR(Scale(0).x, 0.0f, 1e-6f);
}

TEST_F(StripTest, HeldPointerRecordsTheValueWithoutSnappingAndScalesAroundIt)
{
    Build(2);
    bar->value = 0.8f;
    Pointer(Kind::Press); // anywhere on the screen counts
    EXPECT_FLOAT_EQ(menu->scroll_pos, 0.8f);
    EXPECT_FLOAT_EQ(bar->value, 0.8f);
    ExpectScale(Scale(1), 0.55f, 0.0f);
    ExpectScale(Scale(0), 0.45f, 0.0f);
    bar->SetValue(0.3f); // dragged back while held
    Frame();
    EXPECT_FLOAT_EQ(menu->scroll_pos, 0.3f);
    EXPECT_FLOAT_EQ(bar->value, 0.3f);
    // At 0.3 page 0 is the chosen one again, so it grows from the 0.45 of the frame before to
    // 0.505.
    EXPECT_FLOAT_EQ(Scale(0).x, 0.45f + 0.55f * 0.1f);
}

TEST_F(StripTest, LettingGoBetweenPagesSnapsTowardThePageOfTheLastHeldValue)
{
    Build(4);
    bar->value = 0.45f; // between pages 1 (1/3) and 2 (2/3), nearer page 1
    Pointer(Kind::Press);
    Pointer(Kind::Release);
    EXPECT_FLOAT_EQ(menu->scroll_pos, 0.45f);
    // The snap begins in the release frame itself: a tenth of the way from 0.45 to 1/3 is about
    // 0.438.
    EXPECT_LT(bar->value, 0.45f);
    // Moved elsewhere without a press: the strip still goes to the page recorded while held.
    bar->SetValue(0.9f);
    for (int i = 0; i < 300; ++i)
        Frame();
    EXPECT_NEAR(bar->value, 1.0f / 3.0f, 1e-5f);
    EXPECT_NEAR(Scale(1).x, 1.0f, 1e-5f);
}

TEST_F(StripTest, OnePageOrNoneNeitherSnapsNorScalesButRecordsWhileHeld)
{
    for (int pages : {0, 1})
    {
        SCOPED_TRACE(pages);
        e.LoadScene("Menu");
        Build(pages);
        bar->value = 0.3f;
        Frame();
        EXPECT_FLOAT_EQ(bar->value, 0.3f);
        // A third component still at 1 proves that the scaling step was skipped, not just that it
        // had no visible effect.
        if (pages == 1)
            ExpectScale(Scale(0), 0.5f, 1.0f);
        Pointer(Kind::Press);
        EXPECT_FLOAT_EQ(menu->scroll_pos, 0.3f);
        Pointer(Kind::Release);
        Frame();
        EXPECT_FLOAT_EQ(bar->value, 0.3f);
        if (pages == 1)
            ExpectScale(Scale(0), 0.5f, 1.0f);
    }
}
