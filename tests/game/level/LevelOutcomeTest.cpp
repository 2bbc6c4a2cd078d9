// How a level ends: the win with its stars and banked coins, the loss, both when they race, and
// the panel controls that leave the level.
#include "../GameFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Trace.h"
#include "engine/prefs/PrefStore.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/EngineTypes.h"
#include "engine/ui/Text.h"
#include "game/GameTypes.h"
#include "game/level/CameraFollow.h"
#include "game/level/GameManager.h"
#include "game/slingshot/ProjectileController.h"
#include "game/targets/PlayerManager.h"
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using game::GameManager;
using game::ProjectileController;

namespace
{

/// A game scene built in code: 12 level objects per chapter, plain balls, icons, the touch
/// control, the coin text, the three stars, the panels and the win effect. "MainMenu" exists only
/// when `menuExists` is set; every load is recorded.
struct Outcome : game_test::GameFixture
{
    // Build appends one name per scene build, so size() counts the loads and back() is the newest.
    std::vector<std::string> loads;
    // The scene probe reads this at the moment it is asked, so a test can set it after
    // construction.
    bool menuExists = false;

    // The game flags are static and outlive a scene, so they are cleared before anything loads. A
    // leftover isGameCompleted would otherwise count as a win in the next test's first frame.
    Outcome()
    {
        ProjectileController::isReleased = false;
        GameManager::isGameOver = GameManager::isGameCompleted = false;
        game::PlayerManager::isTntTriggered = false;
        // Every template becomes a bare object with the template's name, so balls here have no
        // physics and no controller. The tests set the shot and outcome flags by hand instead.
        e.SetTemplateBuilder([](engine::Scene& s, const std::string& name) { return s.CreateObject(name); });
        e.SetSceneBuilder([this](engine::Scene& s, const std::string& name) { return Build(s, name); });
        e.SetSceneProbe([this](const std::string& name) { return name == "Main" || menuExists; });
    }
    ~Outcome() override
    {
        engine::Log::SetSink(nullptr);
        GameManager::isGameOver = GameManager::isGameCompleted = false;
        // A count left here would be banked by a later test that wins without setting its own.
        GameManager::coinCounter = 0;
    }

    // Records the name before anything else, then fills the scene only for "Main". Any other name
    // still succeeds and gives an empty scene, which is enough to show where a control leads.
    bool Build(engine::Scene& s, const std::string& name)
    {
        loads.push_back(name);
        std::vector<engine::SceneObject*> built;
        auto make = [&](const std::string& n, bool active = true)
        {
            // The flag is set without running hooks, so no component starts while GameManager's
            // fields are still being filled. Activate at the end starts all the collected objects
            // together.
            engine::SceneObject* o = s.CreateObject(n);
            o->SetActiveFlagNoHooks(active);
            return built.emplace_back(o);
        };
        if (name != "Main")
            return true;
        engine::SceneObject* follow = make("CameraController");
        follow->AddComponent<game::CameraFollow>("CameraFollow");
        engine::SceneObject* gmObject = make("GameManager");
        auto* gm = gmObject->AddComponent<GameManager>("GameManager");
        for (auto* list : {&gm->levels, &gm->Breakablelevels, &gm->Chrismaslevels})
            for (int i = 0; i < 12; ++i)
                list->push_back(make("Level", false));
        gm->ball = {{"Ball"}};
        gm->ballUi = {""};
        // Seven slots and seven icons cover the largest number of balls that the star test hands
        // out.
        gm->balls.resize(7);
        for (int i = 0; i < 7; ++i)
            gm->ballsUi.push_back(make("Icon" + std::to_string(i), false));
        for (int i = 0; i < 3; ++i)
            gm->star.push_back(make("Star" + std::to_string(i + 1), false));
        gm->ballPosition = make("BallPosition");
        gm->touchButtton = make("TouchControl");
        gm->gameWinPanel = make("GameWinPanel", false);
        gm->gameOverPanel = make("GameOverPanel", false);
        gm->RateUsPanel = make("RateUsPanel", false);
        gm->gameWinEffect = make("WinEffect", false);
        gm->coinText = make("CoinText")->AddComponent<engine::Text>("Text");
        gm->cameraFollowScript = follow->GetComponent<game::CameraFollow>();
        engine::Scene::Activate(built);
        return true;
    }

    /// Loads the level of the chapter ("Jungle" for the main one) and runs its first frame.
    void Start(const std::string& chapter = "Jungle", int level = 0)
    {
        // The preferences must be written before the load, because the level is chosen from them
        // as the scene starts. Only the key of the given chapter is written; the other chapters
        // keep their values.
        e.GetPrefs().SetString("CurrentActiveChapter", chapter);
        e.GetPrefs().SetInt(chapter == "Breakable"  ? "BreakableLevel"
                            : chapter == "Chrismas" ? "ChrismasLevel"
                                                    : "Level",
                            level);
        e.LoadScene("Main");
        Frames(1);
    }
    // Looked up afresh on each call, since every load of "Main" builds a new GameManager.
    GameManager* Gm() { return e.GetScene().Find("GameManager")->GetComponent<GameManager>(); }
    // Tells the object's own flag, whatever its parents are. The object must exist, though it may
    // be switched off.
    bool On(const std::string& path) { return e.GetScene().Find(path)->IsActiveSelf(); }
    int Saved(const std::string& key) { return e.GetPrefs().GetInt(key); }
    void Frames(int n)
    {
        for (int i = 0; i < n; ++i)
            e.RunFrame(1.0f / 60.0f);
    }
    // Rounds to whole frames instead of cutting off, so 1.9 s is 114 frames even if the float
    // product lands just below that.
    void Seconds(float s) { Frames(static_cast<int>(std::lround(s * 60.0f))); }
    /// Runs frames until the object at `path` is on; the seconds that took (-1 after 10 s).
    float SecondsUntilOn(const std::string& path)
    {
        for (int frame = 1; frame <= 600; ++frame)
        {
            Frames(1);
            if (On(path))
                return static_cast<float>(frame) / 60.0f;
        }
        // A negative time lies outside the tolerance of every caller, so a panel that never
        // appears fails the comparison.
        return -1.0f;
    }
};

} // namespace

// The limit in the table is half the balls given, rounded down: with 7 given, 0 to 3 used earn
// three stars and 4 to 7 earn two. Two is the least a win gives here, even with every ball used.
TEST_F(Outcome, StarsByTheBallsAlreadyTakenOutOfPlay)
{
    // The largest ballCounter that still earns three stars, by balls given; above it, two.
    const std::pair<int, int> lastForThree[] = {{2, 1}, {3, 1}, {4, 2}, {5, 2}, {6, 3}, {7, 3}};
    Start();
    GameManager* gm = Gm();
    for (auto [given, last] : lastForThree)
        for (int used = 0; used <= given; ++used)
        {
            gm->howManyBallsAreGiven = given;
            gm->ballCounter = used;
            // Called directly, which skips the wait after a win, so the stars can be read at once.
            // The expected value falls from 3 to 2 within each row, so a poorer result must
            // replace the saved one.
            gm->LevelCompleted();
            EXPECT_EQ(Saved("Stars0"), used <= last ? 3 : 2) << given << " balls given, " << used << " used";
        }
}

TEST_F(Outcome, AWinShowsTheEffectThenThePanelAndTheStarsOneByOne)
{
    // Half of six is three, so three used balls are the last to earn three stars and the fourth
    // costs one.
    for (auto [used, stars] : {std::pair{3, 3}, {4, 2}}) // six balls below level 10
    {
        Start("Breakable", 7);
        Gm()->ballCounter = used;
        GameManager::isGameCompleted = true;
        Frames(1);
        EXPECT_TRUE(On("WinEffect"));
        EXPECT_FALSE(GameManager::isGameCompleted) << "the win is consumed";
        // The wait is counted in whole frames, hence a tolerance of one and a half frames around
        // two seconds.
        EXPECT_NEAR(SecondsUntilOn("GameWinPanel"), 2.0f, 1.5f / 60.0f);
        EXPECT_EQ(Saved("BreakableStars7"), stars);
        EXPECT_FALSE(e.GetPrefs().HasKey("Stars7")) << "only the chapter's own star key";
        EXPECT_TRUE(On("Star1"));
        EXPECT_FALSE(On("Star2"));
        // The first star comes with the panel and the others follow half a second apart.
        Seconds(0.5f);
        EXPECT_TRUE(On("Star2"));
        EXPECT_FALSE(On("Star3"));
        Seconds(0.5f);
        // The third star's moment has passed in both cases; with two stars earned it must stay
        // off.
        EXPECT_EQ(On("Star3"), stars == 3);
        EXPECT_FALSE(On("RateUsPanel")) << "level 7 asks for no rating";
    }
}

TEST_F(Outcome, TheRatingIsAskedOnEveryFifthLevelFromFive)
{
    // Level 0 is also a multiple of five, yet it must not ask.
    for (auto [level, asked] : {std::pair{0, false}, {5, true}, {7, false}, {10, true}})
    {
        Start("Chrismas", level);
        Gm()->LevelCompleted();
        EXPECT_EQ(On("RateUsPanel"), asked) << "level " << level;
    }
}

TEST_F(Outcome, AWinWithinTwoSecondsOfAShotDoesNotCountThatShot)
{
    // Six balls, three already out of play: counting the fourth would cost a star.
    for (auto [winAfter, stars] : {std::pair{1.0f, 3}, {2.5f, 2}})
    {
        Start();
        Gm()->ballCounter = 3;
        ProjectileController::isReleased = true;
        // One frame lets GameManager notice the shot before the time to the win is measured.
        Frames(1);
        Seconds(winAfter);
        GameManager::isGameCompleted = true;
        // Long enough for the panel. In the 1 s case this also runs past two seconds from the shot
        // (1.0 + 2.1 = 3.1 s), so a shot counted late, between the win and its stars, would show
        // up as two stars.
        Seconds(2.1f);
        EXPECT_TRUE(On("GameWinPanel"));
        EXPECT_EQ(Saved("Stars0"), stars) << "win " << winAfter << " s after the shot";
    }
}

TEST_F(Outcome, LeavingWithinTwoSecondsOfAWinBanksTheCoinsButWritesNoStars)
{
    e.GetPrefs().SetInt("Coins", 10);
    Start();
    GameManager::coinCounter = 4;
    GameManager::isGameCompleted = true;
    Frames(1);
    // The coins are banked in the frame that takes up the win, 10 + 4, and do not wait for the
    // panel.
    EXPECT_EQ(Saved("Coins"), 14);
    // With the frame above this makes 115 frames, about 1.92 s, just short of the moment the stars
    // are written.
    Seconds(1.9f);
    Gm()->RestartGame();
    Frames(1);
    EXPECT_EQ(loads.size(), 2u);
    // Runs past the time when the left scene would have written its stars, to show that its
    // pending work ended with it and that the coins are not banked twice.
    Seconds(2.0f);
    EXPECT_EQ(Saved("Coins"), 14);
    EXPECT_FALSE(e.GetPrefs().HasKey("Stars0"));
}

TEST_F(Outcome, AWinWhileTheLossIsPendingShowsBothPanels)
{
    e.GetPrefs().SetInt("Coins", 1);
    Start();
    GameManager::coinCounter = 2;
    GameManager::isGameOver = true;
    Frames(1);
    Seconds(1.0f);
    GameManager::isGameCompleted = true;
    Frames(1);
    EXPECT_EQ(Saved("Coins"), 3) << "the win still counts";
    // By now three seconds have passed since the loss and two since the win, so both waits are
    // over.
    Seconds(2.0f);
    EXPECT_TRUE(On("GameOverPanel"));
    EXPECT_TRUE(On("GameWinPanel"));
    EXPECT_EQ(Saved("Stars0"), 3);
    // Once the win is registered a loss signal is left standing, unanswered.
    GameManager::isGameOver = true;
    Frames(1);
    EXPECT_TRUE(GameManager::isGameOver);
}

TEST_F(Outcome, AWinAfterTheLossIsShownIsIgnored)
{
    Start();
    GameManager::coinCounter = 2;
    GameManager::isGameOver = true;
    // Covers the frame that takes up the loss, the two-second wait and a small margin.
    Seconds(2.2f);
    ASSERT_TRUE(On("GameOverPanel"));
    GameManager::isGameCompleted = true;
    // Waits as long as a real win would need, so a panel that was merely late would still be
    // caught.
    Seconds(2.1f);
    EXPECT_FALSE(On("WinEffect"));
    EXPECT_FALSE(On("GameWinPanel"));
    EXPECT_EQ(Saved("Coins"), 0) << "a lost level banks nothing";
}

TEST_F(Outcome, FromMainLevel85TheLastBallsLossComesTwoSecondsLaterInEveryChapter)
{
    struct Case
    {
        const char* chapter;
        int mainLevel;
        float panelAfter;
    };
    for (Case c : {Case{"Jungle", 84, 2.1f}, Case{"Breakable", 85, 4.1f}, Case{"Chrismas", 100, 4.1f}})
    {
        e.GetPrefs().SetInt("Level", c.mainLevel);
        Start(c.chapter, 3);
        GameManager* gm = Gm();
        // One ball short of the number given, so the ReNew below uses up the last one.
        gm->ballCounter = gm->howManyBallsAreGiven - 1;
        gm->ReNew();
        EXPECT_NEAR(SecondsUntilOn("GameOverPanel"), c.panelAfter, 1.5f / 60.0f)
            << c.chapter << " " << c.mainLevel;
    }
}

TEST_F(Outcome, NextLevelRaisesOnlyTheActiveChaptersLevelAndReloads)
{
    struct Case
    {
        const char* chapter;
        int level, breakable, chrismas;
    };
    // The numbers are the expected values after the call. Each case starts from 3, 5 and 7, and
    // just one of them rises by one.
    for (Case c : {Case{"Jungle", 4, 5, 7}, Case{"Breakable", 3, 6, 7}, Case{"Chrismas", 3, 5, 8}})
    {
        // All three keys are set by hand, because Start writes the level of one chapter only.
        e.GetPrefs().SetInt("Level", 3);
        e.GetPrefs().SetInt("BreakableLevel", 5);
        e.GetPrefs().SetInt("ChrismasLevel", 7);
        e.GetPrefs().SetString("CurrentActiveChapter", c.chapter);
        e.LoadScene("Main");
        Frames(1);
        // The list keeps growing over the cases, so the reload is measured against its size here.
        size_t before = loads.size();
        Gm()->NextLevel();
        Frames(1);
        EXPECT_EQ(Saved("Level"), c.level) << c.chapter;
        EXPECT_EQ(Saved("BreakableLevel"), c.breakable) << c.chapter;
        EXPECT_EQ(Saved("ChrismasLevel"), c.chrismas) << c.chapter;
        ASSERT_EQ(loads.size(), before + 1);
        EXPECT_EQ(loads.back(), "Main");
    }
}

TEST_F(Outcome, TheMenuControlReloadsTheGameSceneOnlyWhileThereIsNoMenuScene)
{
    for (bool exists : {false, true})
    {
        menuExists = exists;
        Start();
        // Drops what start-up logged, so that only messages caused by the menu control are
        // searched.
        log.clear();
        Gm()->MainMenu();
        Frames(1);
        EXPECT_EQ(loads.back(), exists ? "MainMenu" : "Main");
        bool said = std::any_of(log.begin(), log.end(),
                                [](const std::string& l) { return l.find("MainMenu") != std::string::npos; });
        EXPECT_EQ(said, !exists);
    }
}

TEST_F(Outcome, TheTraceRecordsEachOutcome)
{
    std::string path = ::testing::TempDir() + "outcome_trace.jsonl";
    ASSERT_TRUE(engine::Trace::Get().Open(path));
    Start();
    GameManager::coinCounter = 2;
    GameManager::isGameCompleted = true;
    Frames(1);
    GameManager::coinCounter = 5; // picked up after the win: not banked
    Seconds(2.1f);
    // Called directly after the win to get a loss record into the same trace.
    Gm()->LevelFailed();
    // The trace must be closed before it is read, so that its last lines are in the file.
    engine::Trace::Get().Close();
    std::vector<nlohmann::json> outcomes;
    std::ifstream in(path);
    // Each line is a JSON object of its own. The trace holds other events too, so only those
    // marked "outcome" are kept.
    for (std::string line; std::getline(in, line);)
        if (auto j = nlohmann::json::parse(line); j["ev"] == "outcome")
            outcomes.push_back(j);
    // Removed before the checks, since a failing ASSERT leaves the test at once.
    std::remove(path.c_str());
    ASSERT_EQ(outcomes.size(), 2u);
    EXPECT_EQ(outcomes[0]["result"], "win");
    EXPECT_EQ(outcomes[0]["stars"], 3);
    EXPECT_EQ(outcomes[0]["coins"], 2);
    EXPECT_EQ(outcomes[1]["result"], "loss");
    // A loss reports no coins, although the counter was set to 5 above.
    EXPECT_EQ(outcomes[1]["coins"], 0);
}
