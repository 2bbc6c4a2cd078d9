/*
 * Drives the menu scene through its strip of pages: 0 is home, 1 to 6 are Jungle, 7 to 9 Breakable
 * and 10 to 12 Chrismas. Tests tap, drag or call ShowPage, run enough frames for the glide to
 * settle, then read the page index and the strip's offset, which is minus the page number.
 * Progress and the last level played reach the menu through the preference store, so those keys
 * are written before the menu opens. The first menu of a run and a return from a level choose
 * their opening page differently.
 */
#include "MenuSceneFixture.h"
#include "engine/input/InputSystem.h"
#include "engine/prefs/PrefStore.h"

using namespace menu_scene;
using Kind = engine::InputSystem::Kind;

namespace
{
// An index, not a count: with home at 0 the strip has thirteen pages.
constexpr int kLastPage = 12;
constexpr int kGlide = 90; // frames for a glide across the whole strip to settle
} // namespace

TEST_F(MenuScene, OpensOnTheHomePageWithOnlyTheNextArrow)
{
    Open();
    EXPECT_EQ(Pages().GetPage(), 0);
    EXPECT_FLOAT_EQ(StripX(), 0.0f);
    EXPECT_FALSE(Shown("Canvas/Hud/PreviousPage"));
    EXPECT_TRUE(Shown("Canvas/Hud/NextPage"));
}

TEST_F(MenuScene, ChapterCardsGlideTheStripToTheirLevels)
{
    struct Case
    {
        const char* card;
        int page;
    };
    for (const Case& c : {Case{"Jungle", 1}, Case{"Breakable", 7}, Case{"Chrismas", 10}})
    {
        SCOPED_TRACE(c.card);
        Open();
        Tap(std::string(kPages) + "/Home/Cards/" + c.card + "/Card");
        Frames(kGlide);
        EXPECT_EQ(Pages().GetPage(), c.page);
        EXPECT_NEAR(StripX(), -c.page, 0.01f);
        EXPECT_GT(PageScale(c.page), 0.99f) << "the page turned to grows to full size";
        EXPECT_LT(PageScale(0), 0.01f) << "the page left shrinks away";
        EXPECT_TRUE(Shown("Canvas/Hud/PreviousPage"));
        EXPECT_EQ(Shown("Canvas/Hud/NextPage"), c.page < kLastPage);
    }
}

TEST_F(MenuScene, ArrowsStepThroughEveryPageAndBack)
{
    Open();
    for (int page = 1; page <= kLastPage; ++page)
    {
        Tap("Canvas/Hud/NextPage");
        // Thirty frames are allowed for each step to a neighbouring page. Only the index is
        // checked here; the strip's resting place is checked after a full glide at the end.
        Frames(kGlide / 3);
        EXPECT_EQ(Pages().GetPage(), page);
    }
    EXPECT_FALSE(Shown("Canvas/Hud/NextPage"));
    for (int page = kLastPage - 1; page >= 0; --page)
    {
        Tap("Canvas/Hud/PreviousPage");
        Frames(kGlide / 3);
        EXPECT_EQ(Pages().GetPage(), page);
    }
    EXPECT_FALSE(Shown("Canvas/Hud/PreviousPage"));
    Frames(kGlide);
    EXPECT_NEAR(StripX(), 0.0f, 0.01f);
}

TEST_F(MenuScene, ASwipePastHalfAPageTurnsIt)
{
    struct Case
    {
        // 500 px falls short of half a page and springs back to home; 800 px passes it and turns
        // to page 1.
        float dragPx;
        int page;
    };
    // Right to left over the empty sky of the home page; the strip snaps to the nearest page.
    for (const Case& c : {Case{500.0f, 0}, Case{800.0f, 1}})
    {
        SCOPED_TRACE(c.dragPx);
        Open();
        engine::Vec2 from{1000.0f, 250.0f};
        e.GetInput().Queue({Kind::Press, from});
        Frame();
        for (int i = 1; i <= 10; ++i)
        {
            // Ten equal steps, one a frame: a drag of 800 px goes from 1000 to 920 first and ends
            // at 200. The last step lands on the release point, so letting go adds no jump of its
            // own.
            e.GetInput().Queue({Kind::Move, {from.x - c.dragPx * static_cast<float>(i) / 10.0f, from.y}});
            Frame();
        }
        e.GetInput().Queue({Kind::Release, {from.x - c.dragPx, from.y}});
        Frames(kGlide);
        EXPECT_EQ(Pages().GetPage(), c.page);
        EXPECT_NEAR(StripX(), -c.page, 0.01f);
    }
}

TEST_F(MenuScene, BackFromALevelTheMenuOpensOnThePageOfThatLevel)
{
    struct Case
    {
        const char* chapter;
        const char* key;
        int level;
        int page;
    };
    // The rows fit twenty levels to a page, counted from the chapter's first page and held at its
    // last. Level 45 gives 45 / 20 = 2, so page 1 + 2 = 3; level 140 would give page 8 and is held
    // at 6. An empty chapter name is treated as Jungle.
    const Case cases[] = {{"Jungle", "Level", 0, 1},
                          {"Jungle", "Level", 45, 3},
                          {"Jungle", "Level", 99, 5},
                          {"Jungle", "Level", 119, 6},
                          {"Jungle", "Level", 140, 6},
                          {"", "Level", 20, 2},
                          {"Breakable", "BreakableLevel", 3, 7},
                          {"Breakable", "BreakableLevel", 45, 9},
                          {"Chrismas", "ChrismasLevel", 10, 10},
                          {"Chrismas", "ChrismasLevel", 59, 12}};
    // The first menu opens on home whatever is saved, so it has to be used up before the cases can
    // see the page of a level.
    Open(); // the run's first menu
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.chapter) + " " + std::to_string(c.level));
        e.GetPrefs().SetString("CurrentActiveChapter", c.chapter);
        e.GetPrefs().SetInt(c.key, c.level);
        Return();
        EXPECT_EQ(Pages().GetPage(), c.page);
        EXPECT_FLOAT_EQ(StripX(), -static_cast<float>(c.page)) << "there at once, no glide";
        EXPECT_FLOAT_EQ(PageScale(c.page), 1.0f);
    }
}

TEST_F(MenuScene, TheRunsFirstMenuOpensOnHomeWhateverWasPlayedBefore)
{
    // On a return from a level these keys would open page 7.
    e.GetPrefs().SetString("CurrentActiveChapter", "Breakable");
    e.GetPrefs().SetInt("BreakableLevel", 4);
    Open();
    EXPECT_EQ(Pages().GetPage(), 0);
    EXPECT_FLOAT_EQ(StripX(), 0.0f);
}

TEST_F(MenuScene, LevelButtonsPickTheirChapterAndLevel)
{
    struct Case
    {
        int page;
        std::string button;
        const char* chapter;
        const char* key;
        int level;
    };
    // Button names count from 1 and saved levels from 0: Level47 saves 46.
    const Case cases[] = {{1, "Jungle1/Levels/Level1", "Jungle", "Level", 0},
                          {3, "Jungle3/Levels/Level47", "Jungle", "Level", 46},
                          {7, "Breakable1/Levels/Level3", "Breakable", "BreakableLevel", 2},
                          {9, "Breakable3/Levels/Level60", "Breakable", "BreakableLevel", 59},
                          {10, "Chrismas1/Levels/Level11", "Chrismas", "ChrismasLevel", 10}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.button);
        // Two neighbouring cases can share a chapter, so a value left by the one before could pass
        // for this case's own save.
        e.GetPrefs().DeleteAll();
        for (const char* done : {"LevelDone", "BreakableLevelDone", "ChrismasLevelDone"})
            e.GetPrefs().SetInt(done, 60);
        // The counters of 60 written above also satisfy the six main levels that the Breakable
        // pages ask for.
        Open();
        Pages().ShowPage(c.page);
        Frames(kGlide);
        Tap(std::string(kPages) + "/" + c.button);
        EXPECT_EQ(e.GetScene().GetName(), "Main");
        EXPECT_EQ(e.GetPrefs().GetString("CurrentActiveChapter"), c.chapter);
        EXPECT_EQ(e.GetPrefs().GetInt(c.key), c.level);
    }
}

TEST_F(MenuScene, ALockedLevelTakesTheTapAndPicksNothing)
{
    e.GetPrefs().SetInt("LevelDone", 2); // levels 1 to 3 open, 4 locked
    Open();
    Pages().ShowPage(1);
    Frames(kGlide);
    // Locks are named from 1 as well: two done opens indexes 0 to 2, so Lock3 is off and Lock4,
    // index 3, is the first one on.
    EXPECT_FALSE(Shown(std::string(kPages) + "/Jungle1/Levels/Lock3"));
    EXPECT_TRUE(Shown(std::string(kPages) + "/Jungle1/Levels/Lock4"));
    Tap(std::string(kPages) + "/Jungle1/Levels/Lock4");
    // One more frame, so that a scene change caused by the tap would have time to show.
    Frame();
    EXPECT_EQ(e.GetScene().GetName(), "MainMenu");
}

TEST_F(MenuScene, TheBreakableChapterShowsItsLockUntilSixMainLevelsAreDone)
{
    for (int done : {5, 6})
    {
        SCOPED_TRACE(done);
        e.GetPrefs().SetInt("LevelDone", done);
        Open();
        EXPECT_EQ(Shown(std::string(kPages) + "/Breakable1/Levels"), done >= 6);
        EXPECT_EQ(Shown(std::string(kPages) + "/Breakable1/Locked"), done < 6);
        // The Chrismas pages have no such condition and are open at both counts.
        EXPECT_TRUE(Shown(std::string(kPages) + "/Chrismas1/Levels"));
        EXPECT_FALSE(Shown(std::string(kPages) + "/Chrismas1/Locked"));
    }
}

TEST_F(MenuScene, TheLevelPagesComeLitInTheSecondFrameAndABackFromALevelHasThemInItsFirst)
{
    e.GetPrefs().SetInt("LevelDone", 2); // levels 1 to 3 open, 4 locked
    e.GetPrefs().SetInt("Stars0", 2);
    const std::string levels = std::string(kPages) + "/Jungle1/Levels/";
    auto lit = [&](const std::string& button)
    {
        int n = 0;
        // Searching backwards from position 0 can match only at the start of the name, so this
        // counts the children whose names begin with "Star" and leaves out the rest. Activity in
        // the hierarchy is asked for, so a star under a hidden parent is not lit.
        for (engine::Transform* star : Find(levels + button)->transform.GetChildren())
            n += star->GetOwner()->IsActiveInHierarchy() && star->GetOwner()->name.rfind("Star", 0) == 0;
        return n;
    };
    auto expectLitPage = [&]
    {
        // A failure here leaves only this lambda, which is enough to keep lit from following a
        // null button.
        ASSERT_NE(Find(levels + "Level1"), nullptr);
        EXPECT_EQ(lit("Level1"), 2);
        // Level2 is done but has no star key saved, so it shows none.
        EXPECT_EQ(lit("Level2"), 0);
        EXPECT_FALSE(Shown(levels + "Lock3"));
        EXPECT_TRUE(Shown(levels + "Lock4"));
    };
    // The run's first menu draws its first frame before the level pages' buttons are built.
    Open();
    EXPECT_EQ(Find(levels + "Level1"), nullptr);
    // The page's container is already there, which shows that Level1 is absent because it is not
    // built yet and not because the path is wrong.
    EXPECT_NE(Find(levels), nullptr);
    Frame();
    expectLitPage();
    // Back from level 1, the menu opens on its page, whole in the first frame.
    e.GetPrefs().SetString("CurrentActiveChapter", "Jungle");
    e.GetPrefs().SetInt("Level", 0);
    // No further frame is run before the checks, unlike after Open: the buttons, stars and locks
    // must be in place already.
    Return();
    EXPECT_EQ(Pages().GetPage(), 1);
    expectLitPage();
}
