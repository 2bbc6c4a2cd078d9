/*
 * Runs GameManager in a scene built in code and checks how saved preferences decide chapter, level
 * object, ball kind, ball count, icons and sound. A typical test writes preferences, calls Load
 * and then reads the manager's fields and the scene's objects. Load asks the engine for the scene,
 * which calls Build, and runs one frame so that the level is set up before the checks. Preferences
 * last from one Load to the next within a test, while the scene is built anew, so Gm() has to be
 * asked again after a load. GameManager's static flags outlive the scene too.
 */
#include "../GameFixture.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/prefs/PrefStore.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/EngineTypes.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/GameTypes.h"
#include "game/level/CameraFollow.h"
#include "game/level/GameManager.h"
#include <gtest/gtest.h>

using game::GameManager;

namespace
{

/// A game scene built in code: three chapters with `levelCount` level objects each, ball
/// templates "Ball<k>" that are plain objects, icons, texts and a music object.
struct GameScene : game_test::GameFixture
{
    // Read when the scene is built, so a test has to change it before Load. Valid level indices
    // run from 0 to levelCount - 1.
    int levelCount = 3;

    GameScene()
    {
        // A ball made from a template is a bare object that carries the template's name, which is
        // how Balls() finds it and how the tests tell its kind.
        e.SetTemplateBuilder([](engine::Scene& s, const std::string& name) { return s.CreateObject(name); });
        e.SetSceneBuilder([this](engine::Scene& s, const std::string&) { Build(s); return true; });
    }

    engine::IPrefStore& Prefs() { return e.GetPrefs(); }
    engine::Scene& S() { return e.GetScene(); }
    GameManager* Gm() { return S().Find("GameManager")->GetComponent<GameManager>(); }

    // Sets the flag without running hooks, because the references between the objects are not
    // filled in yet; Build activates the finished scene in one go at its end.
    engine::SceneObject* Make(engine::Scene& s, const std::string& name, engine::SceneObject* parent = nullptr,
                              bool active = true)
    {
        engine::SceneObject* o = s.CreateObject(name, parent);
        o->SetActiveFlagNoHooks(active);
        return o;
    }

    // Wires a whole scene before anything in it is activated. `built` receives just the objects
    // without a parent; icons, level text and level objects hang below one of them.
    void Build(engine::Scene& s)
    {
        std::vector<engine::SceneObject*> built;
        // The comma expression records the object and hands it back, so a call can be wrapped
        // around Make.
        auto add = [&](engine::SceneObject* o) { return built.push_back(o), o; };
        engine::SceneObject* camera = add(Make(s, "CameraController"));
        camera->AddComponent<game::CameraFollow>("CameraFollow");
        engine::SceneObject* music = add(Make(s, "Music"));
        music->AddComponent<engine::AudioSource>("AudioSource");
        engine::SceneObject* canvas = add(Make(s, "Canvas"));
        auto* levelText = Make(s, "LevelText", canvas)->AddComponent<engine::Text>("Text");
        std::vector<engine::SceneObject*> icons;
        for (int i = 0; i < 7; ++i)
        {
            icons.push_back(Make(s, "Icon" + std::to_string(i), canvas, false));
            icons.back()->AddComponent<engine::Image>("Image");
        }
        engine::SceneObject* pos = add(Make(s, "BallPosition"));
        pos->transform.localPosition = {-7.0f, -2.0f, 0.0f};
        // Made without `add`: the manager joins `built` last, once its lists and references are
        // filled.
        engine::SceneObject* gmObject = Make(s, "GameManager");
        auto* gm = gmObject->AddComponent<GameManager>("GameManager");
        const char* names[3] = {"1", "2", "3"};
        std::vector<GameManager::ObjectRef>* lists[3] = {&gm->levels, &gm->Breakablelevels, &gm->Chrismaslevels};
        GameManager::ObjectRef* chapters[3] = {&gm->chapter1, &gm->chapter2, &gm->chapter3};
        GameManager::ObjectRef* envs[3] = {&gm->Environment1, &gm->Environment2, &gm->Environment3};
        for (int c = 0; c < 3; ++c)
        {
            *envs[c] = add(Make(s, std::string("Environment") + names[c]));
            engine::SceneObject* chapter = add(Make(s, std::string("chapter") + names[c]));
            *chapters[c] = chapter;
            // Level objects start switched off, so one found active after Load was switched on by
            // the manager.
            for (int l = 0; l < levelCount; ++l)
                lists[c]->push_back(Make(s, "Level" + std::to_string(l), chapter, false));
        }
        // Seven slots, as many as the largest ball count the tests expect.
        gm->balls.resize(7);
        for (int k = 0; k < 7; ++k)
        {
            // Template k and picture k belong to the same kind, so kind 5 gives objects named
            // "Ball5" and the sprite "ball_5".
            gm->ball.push_back({"Ball" + std::to_string(k)});
            gm->ballUi.push_back("ball_" + std::to_string(k));
        }
        for (auto* icon : icons)
            gm->ballsUi.push_back(icon);
        gm->ballPosition = pos;
        gm->levelText = levelText;
        gm->cameraFollowScript = camera->GetComponent<game::CameraFollow>();
        gm->Music = music;
        built.push_back(gmObject);
        engine::Scene::Activate(built);
    }

    void Load()
    {
        e.LoadScene("Main");
        e.RunFrame(1.0f / 60.0f);
    }

    // Collects the balls in scene order, inactive ones included. "BallPosition" shares the prefix
    // and has to be left out, or each count would be one too high.
    std::vector<engine::SceneObject*> Balls()
    {
        std::vector<engine::SceneObject*> out;
        for (auto& o : S().GetObjects())
            if (o->name.rfind("Ball", 0) == 0 && o->name != "BallPosition")
                out.push_back(o.get());
        return out;
    }
    // Gives the index of the level object that is switched on, or -1 if there is none. A second
    // active one fails the test here, and the later index is returned.
    int ActiveLevel(const std::vector<GameManager::ObjectRef>& list)
    {
        int found = -1;
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i]->IsActiveSelf())
            {
                EXPECT_EQ(found, -1) << "only one level object is switched on";
                found = static_cast<int>(i);
            }
        return found;
    }
    // Matches a whole log line, not a part of one.
    bool Logged(const std::string& line) { return std::find(log.begin(), log.end(), line) != log.end(); }
};

} // namespace

// No preference is written here, so what is checked is the default for each key: level index 0,
// ball kind 0, the main chapter and sound on.
TEST_F(GameScene, FreshInstallPlaysMainLevelOneWithSixBallsAndSound)
{
    Load();
    GameManager* gm = Gm();
    EXPECT_TRUE(gm->Environment1->IsActiveSelf());
    EXPECT_FALSE(gm->Environment2->IsActiveSelf());
    EXPECT_FALSE(gm->Environment3->IsActiveSelf());
    EXPECT_TRUE(gm->chapter1->IsActiveSelf());
    EXPECT_FALSE(gm->chapter2->IsActiveSelf() || gm->chapter3->IsActiveSelf());
    EXPECT_EQ(ActiveLevel(gm->levels), 0);
    EXPECT_EQ(gm->levelText->GetText(), "Lvl : 1");
    EXPECT_EQ(gm->selectedBall, 0);
    EXPECT_EQ(gm->howManyBallsAreGiven, 6);
    auto balls = Balls();
    ASSERT_EQ(balls.size(), 6u);
    for (size_t i = 0; i < balls.size(); ++i)
    {
        EXPECT_EQ(balls[i]->name, "Ball0");
        EXPECT_EQ(balls[i]->IsActiveSelf(), i == 0) << "only ball 0 is live";
        EXPECT_EQ(balls[i]->transform.GetPosition(), (engine::Vec3{-7.0f, -2.0f, 0.0f}));
        EXPECT_EQ(gm->balls[i].Get(), balls[i]);
    }
    EXPECT_EQ(gm->cameraFollowScript->Player.Get(), balls[0]);
    EXPECT_FALSE(gm->ballsUi[0]->IsActiveSelf());
    // Icons stand for the balls still waiting. Ball 0 is in play, so with six balls icons 1 to 5
    // are on, and icon 6 would need a seventh ball.
    for (int i = 1; i < 7; ++i)
        EXPECT_EQ(gm->ballsUi[static_cast<size_t>(i)]->IsActiveSelf(), i < 6);
    EXPECT_EQ(e.GetAudio().GetListenerVolume(), 1.0f);
    EXPECT_TRUE(gm->Music->IsActiveSelf());
}

// The first two numbers of a case are saved, the last two expected. Levels 85 and 99 turn a saved
// kind 2 into 5, while 84 and 100 keep the saved kind, which pins both ends of the range. The
// counts are tested at steps such as 9 to 10, where six balls become five.
TEST_F(GameScene, BallKindAndCountFollowTheMainLevel)
{
    // Keeps the highest index used, 102, inside the list, so no case sets off the redraw of a
    // level past the end.
    levelCount = 120;
    struct Case
    {
        int level, selected, kind, balls;
    } cases[] = {{85, 2, 5, 3}, {99, 2, 5, 5}, {100, 2, 2, 5}, {84, 3, 3, 5}, {87, 1, 5, 2}, {40, 0, 0, 7},
                 {9, 0, 0, 6},  {10, 0, 0, 5},  {30, 0, 0, 6},  {60, 0, 0, 6}, {70, 0, 0, 7}, {102, 0, 0, 5}};
    for (const Case& c : cases)
    {
        Prefs().SetInt("Level", c.level);
        Prefs().SetInt("SelectedBall", c.selected);
        Load();
        EXPECT_EQ(Gm()->selectedBall, c.kind) << "level " << c.level;
        EXPECT_EQ(Balls().size(), static_cast<size_t>(c.balls)) << "level " << c.level;
        EXPECT_EQ(Balls()[0]->name, "Ball" + std::to_string(c.kind));
    }
}

// Level 87 gives two balls of kind 5. One is in play, so icon 1 alone is left to show, with that
// kind's picture.
TEST_F(GameScene, TwoBallsShowOneIconWithTheKindsPicture)
{
    levelCount = 120;
    Prefs().SetInt("Level", 87);
    Load();
    auto& icons = Gm()->ballsUi;
    EXPECT_TRUE(icons[1]->IsActiveSelf());
    EXPECT_EQ(icons[1]->GetComponent<engine::Image>()->sprite, "ball_5");
    for (size_t i : {0u, 2u, 3u, 6u})
        EXPECT_FALSE(icons[i]->IsActiveSelf());
}

// The two saved levels pull apart on purpose: index 40 of the breakable chapter sets the level
// object, the text and the seven balls, while main level 90 lies in the range that forces kind 5.
// Taking the kind from 40 would give 0.
TEST_F(GameScene, BreakableChapterUsesItsOwnLevelButTheMainLevelsBallKind)
{
    levelCount = 120;
    Prefs().SetString("CurrentActiveChapter", "Breakable");
    Prefs().SetInt("BreakableLevel", 40);
    Prefs().SetInt("Level", 90);
    Load();
    GameManager* gm = Gm();
    EXPECT_TRUE(gm->Environment2->IsActiveSelf());
    EXPECT_FALSE(gm->Environment1->IsActiveSelf() || gm->Environment3->IsActiveSelf());
    EXPECT_TRUE(gm->chapter2->IsActiveSelf());
    EXPECT_EQ(ActiveLevel(gm->Breakablelevels), 40);
    EXPECT_EQ(ActiveLevel(gm->levels), -1);
    EXPECT_EQ(gm->levelText->GetText(), "Lvl : 41");
    EXPECT_EQ(Balls().size(), 7u);
    EXPECT_EQ(gm->selectedBall, 5);
}

// The chapter name is matched exactly, case included: "breakable" does not select the breakable
// chapter.
TEST_F(GameScene, AnyOtherChapterTextMeansTheMainChapter)
{
    for (const char* chapter : {"Jungle", "", "breakable", "Space"})
    {
        Prefs().SetString("CurrentActiveChapter", chapter);
        Load();
        EXPECT_TRUE(Gm()->chapter1->IsActiveSelf()) << chapter;
        EXPECT_TRUE(Gm()->Environment1->IsActiveSelf()) << chapter;
    }
}

// With 120 levels the last index is 119, so 120 is the first one past the end. The text and the
// log line still carry the old number, while the saved value, the level field, the active object
// and the ball count follow the new draw.
TEST_F(GameScene, ALevelPastTheListIsRedrawnAndSaved)
{
    levelCount = 120;
    Prefs().SetInt("Level", 120);
    Load();
    GameManager* gm = Gm();
    EXPECT_EQ(gm->levelText->GetText(), "Lvl : 121");
    EXPECT_TRUE(Logged("LevelNo120"));
    int saved = Prefs().GetInt("Level");
    EXPECT_GE(saved, 0);
    EXPECT_LE(saved, 118);
    EXPECT_EQ(gm->level, saved);
    EXPECT_EQ(ActiveLevel(gm->levels), saved);
    EXPECT_EQ(Balls().size(), static_cast<size_t>(GameManager::BallsForLevel(saved)));
}

// A list of one leaves index 0 as the sole possible draw, which makes the result exact. The new
// index goes back under the chapter's own key.
TEST_F(GameScene, PastTheEndWithOneLevelDrawsLevelZero)
{
    levelCount = 1;
    Prefs().SetString("CurrentActiveChapter", "Chrismas");
    Prefs().SetInt("ChrismasLevel", 5);
    Load();
    EXPECT_EQ(Prefs().GetInt("ChrismasLevel"), 0);
    EXPECT_EQ(ActiveLevel(Gm()->Chrismaslevels), 0);
    EXPECT_TRUE(Logged("LevelNo5"));
}

// Level 110 leaves howManyBallsAreGiven as the scene set it. Build does not fill it in, so the
// first start has no balls; after 4 is written by hand, a second start makes four.
TEST_F(GameScene, AboveLevel102TheEditorBallCountHolds)
{
    levelCount = 120;
    Prefs().SetInt("Level", 110);
    Load();
    EXPECT_TRUE(Balls().empty()) << "an editor count of 0 gives no balls";
    for (auto& icon : Gm()->ballsUi)
        EXPECT_FALSE(icon->IsActiveSelf());
    Gm()->howManyBallsAreGiven = 4;
    Gm()->StartLevel();
    e.RunFrame(1.0f / 60.0f);
    EXPECT_EQ(Balls().size(), 4u);
}

TEST_F(GameScene, SoundOffMutesAndKeepsTheMusicOff)
{
    // The key works in reverse: 1 means sound off, and a missing key, as on a fresh install, means
    // full volume.
    Prefs().SetInt("Music", 1);
    Load();
    EXPECT_EQ(e.GetAudio().GetListenerVolume(), 0.0f);
    EXPECT_FALSE(Gm()->Music->IsActiveSelf());
}

// Ball kinds run from 0 to 6 and levels here from 0 to 2. Selections 9, 7 and -1 fall back to kind
// 0, and level -3 falls back to index 0 while its valid kind 1 is kept.
TEST_F(GameScene, BadSavedValuesFallBackAndSayWhy)
{
    struct Case
    {
        int selected, level, kind, index;
    } cases[] = {{9, 0, 0, 0}, {7, 1, 0, 1}, {-1, 2, 0, 2}, {1, -3, 1, 0}};
    for (const Case& c : cases)
    {
        // Lines of the previous case would otherwise count as this case's message.
        log.clear();
        Prefs().SetInt("SelectedBall", c.selected);
        Prefs().SetInt("Level", c.level);
        Load();
        EXPECT_EQ(Gm()->selectedBall, c.kind);
        EXPECT_EQ(ActiveLevel(Gm()->levels), c.index);
        EXPECT_EQ(Balls().size(), 6u);
        EXPECT_EQ(log.empty(), c.selected >= 0 && c.selected < 7 && c.level >= 0);
    }
}

TEST_F(GameScene, StartingAgainReplacesTheBalls)
{
    Load();
    auto first = Balls();
    // A Ref can be asked whether its object still exists; the raw pointers in `first` must not be
    // followed after the restart.
    engine::Ref<engine::SceneObject> oldBall = first[0];
    Gm()->StartLevel();
    e.RunFrame(1.0f / 60.0f);
    EXPECT_FALSE(oldBall) << "the first set is destroyed";
    auto second = Balls();
    ASSERT_EQ(second.size(), 6u);
    EXPECT_EQ(Gm()->balls[0].Get(), second[0]);
    EXPECT_EQ(Gm()->cameraFollowScript->Player.Get(), second[0]);
}

// Puts unusual values into the static state and stops the clock before loading, so the values
// found afterwards must come from the level's start.
TEST_F(GameScene, FirstFrameResetsTheLevelState)
{
    GameManager::isGameCompleted = true;
    GameManager::coinCounter = 9;
    GameManager::stopBaloon = true;
    GameManager::resetCamera = true;
    e.GetClock().SetTimeScale(0.0f);
    Load();
    GameManager* gm = Gm();
    EXPECT_EQ(e.GetClock().TimeScale(), 1.0f);
    EXPECT_FALSE(GameManager::isGameCompleted || GameManager::isGameOver || GameManager::stopBaloon);
    EXPECT_EQ(GameManager::coinCounter, 0);
    EXPECT_TRUE(GameManager::resetCamera) << "the camera flag is not reset here";
    EXPECT_EQ(gm->touchController, -1);
    EXPECT_EQ(gm->ballCounter, 0);
    // The flag is static and the level's start leaves it alone, so it is put back here for the
    // tests that follow in the same process.
    GameManager::resetCamera = false;
}

TEST_F(GameScene, ClearingProgressDeletesEveryKeyAndReloads)
{
    Prefs().SetInt("Music", 1);
    Prefs().SetString("CurrentActiveChapter", "Breakable");
    Prefs().SetInt("Coins", 50);
    Load();
    // The reload shows after one more frame, and the manager is then looked up again. The main
    // chapter and full volume prove that the new scene started without the old keys.
    Gm()->ClearPlayerPref();
    e.RunFrame(1.0f / 60.0f);
    EXPECT_TRUE(Prefs().List().empty());
    EXPECT_TRUE(Gm()->chapter1->IsActiveSelf());
    EXPECT_EQ(e.GetAudio().GetListenerVolume(), 1.0f);
}

TEST_F(GameScene, TouchControlSwitchesTheSlingLooks)
{
    Load();
    GameManager* gm = Gm();
    // Build leaves both sling objects unset, so the test supplies them.
    gm->slingShotStretchObject = Make(S(), "Stretched");
    gm->slingShotReleasedObject = Make(S(), "Released");
    struct Case
    {
        int control;
        bool stretched;
    } cases[] = {{1, true}, {0, false}, {7, false}, {1, true}, {-1, false}};
    // Control 1 alone shows the stretched sling; 0, 7 and -1 show the released one. The second 1
    // checks the way back.
    for (const Case& c : cases)
    {
        gm->TouchControl(c.control);
        EXPECT_EQ(gm->touchController, c.control);
        EXPECT_EQ(gm->slingShotStretchObject->IsActiveSelf(), c.stretched);
        EXPECT_EQ(gm->slingShotReleasedObject->IsActiveSelf(), !c.stretched);
    }
}
