/*
 * Checks how the multi-ball panel and GameManager share the clock's time scale, and what closing
 * the multi-ball canvas does to the level. The fixture builds a small game scene in code, and Load
 * picks the level through the preferences before running one frame. Start-up order matters:
 * GameManager sets the scale to 1, and MultiPanel must come later for its freeze to last. The
 * final test works without a scene: it writes two JSON scenes to a temporary folder and expects
 * the content check to flag the one with the wrong order.
 */
#include "../GameFixture.h"
#include "game/level/MultiPanel.h"
#include "engine/content/ContentChecker.h"
#include "engine/core/Log.h"
#include "engine/prefs/PrefStore.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/EngineTypes.h"
#include "game/GameContentChecks.h"
#include "game/GameTypes.h"
#include "game/level/CameraFollow.h"
#include "game/level/GameManager.h"
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

using game::GameManager;
using game::MultiPanel;

namespace
{

/// A main chapter of 100 levels (so index 85 is a real level), GameManager, and MultiPanel after
/// it as the game scene has them. Ball templates are plain objects.
struct MultiBallScene : game_test::GameFixture
{
    MultiBallScene()
    {
        e.SetTemplateBuilder([](engine::Scene& s, const std::string& name) { return s.CreateObject(name); });
        // The comma runs Build and then reports success. The scene's name is ignored, so any load
        // gives this same scene.
        e.SetSceneBuilder([](engine::Scene& s, const std::string&) { return Build(s), true; });
    }

    static void Build(engine::Scene& s)
    {
        auto make = [&](const std::string& name, engine::SceneObject* parent = nullptr, bool active = true)
        {
            engine::SceneObject* o = s.CreateObject(name, parent);
            // No hooks run here, so nothing starts before GameManager and MultiPanel have all
            // their fields.
            o->SetActiveFlagNoHooks(active);
            return o;
        };
        engine::SceneObject* camera = make("CameraController");
        auto* follow = camera->AddComponent<game::CameraFollow>("CameraFollow");
        engine::SceneObject* chapter = make("chapter1");
        engine::SceneObject* canvas = make("MultiBallCanvas", nullptr, false);
        engine::SceneObject* gmObject = make("GameManager");
        auto* gm = gmObject->AddComponent<GameManager>("GameManager");
        for (int l = 0; l < 100; ++l)
            gm->levels.push_back(make("Level" + std::to_string(l), chapter, false));
        gm->chapter1 = chapter;
        gm->balls.resize(7);
        // Each template has its own number, so a ball's name tells which template the level chose.
        for (int k = 0; k < 7; ++k)
            gm->ball.push_back({"Ball" + std::to_string(k)});
        gm->cameraFollowScript = follow;
        gm->MultiBallCanvas = canvas;
        engine::SceneObject* panelObject = make("MultiPanel");
        auto* panel = panelObject->AddComponent<MultiPanel>("MultiPanel");
        panel->MultiBallPanel = make("MultiBallPanel", panelObject, false);
        // GameManager stands before panelObject, so that the panel's freeze follows GameManager's
        // reset of the time scale. The canvas is left out and stays off until a test opens it.
        engine::Scene::Activate({camera, chapter, gmObject, panelObject});
    }

    void Frame() { e.RunFrame(1.0f / 60.0f); }
    // The level must be stored before the load, because start-up reads it. The frame afterwards
    // lets start-up finish.
    void Load(int level)
    {
        e.GetPrefs().SetInt("Level", level);
        e.LoadScene("Main");
        Frame();
    }
    GameManager* Gm() { return e.GetScene().Find("GameManager")->GetComponent<GameManager>(); }
    MultiPanel* Panel() { return e.GetScene().Find("MultiPanel")->GetComponent<MultiPanel>(); }
    float Scale() { return e.GetClock().TimeScale(); }
};

} // namespace

TEST_F(MultiBallScene, LevelEightyFiveShowsThePanelFrozenAndEightySixDoesNot)
{
    struct Case
    {
        int level;
        bool panel;
    };
    // Level 86 is loaded while time still stands from level 85, so it also shows that a new load
    // sets the scale back to 1.
    for (Case c : {Case{85, true}, Case{86, false}})
    {
        SCOPED_TRACE(c.level);
        Load(c.level);
        EXPECT_EQ(Panel()->MultiBallPanel->IsActiveSelf(), c.panel);
        EXPECT_EQ(Scale(), c.panel ? 0.0f : 1.0f) << "the freeze outlasts GameManager's reset to 1";
        double before = e.GetClock().Time();
        for (int i = 0; i < 30; ++i)
            Frame();
        // An exact comparison is right here: at scale 0 nothing is added to the game time, while
        // at scale 1 thirty frames add half a second.
        EXPECT_EQ(e.GetClock().Time() == before, c.panel) << "game time stands while the panel is read";
    }
}

TEST_F(MultiBallScene, OkOnThePanelHidesItAndLetsTimeRun)
{
    Load(85);
    Panel()->DeActivateMultiPanle();
    EXPECT_FALSE(Panel()->MultiBallPanel->IsActiveSelf());
    EXPECT_EQ(Scale(), 1.0f);
}

TEST_F(MultiBallScene, PauseAndResumeOperations)
{
    // Level 3 opens without the panel, so the zero below comes from PauseGame alone.
    Load(3);
    Panel()->PauseGame();
    EXPECT_EQ(Scale(), 0.0f);
    Gm()->PauseGame();
    Gm()->MultiBallPanel();
    EXPECT_EQ(Scale(), 0.0f) << "GameManager's PauseGame and MultiBallPanel leave the time scale alone";
    EXPECT_TRUE(Gm()->MultiBallCanvas->IsActiveSelf());
    // Both classes act on the same clock, so GameManager can end a pause that MultiPanel began.
    Gm()->ResumeGame();
    EXPECT_EQ(Scale(), 1.0f);
    Panel()->PauseGame();
    Panel()->ResumeGame();
    EXPECT_EQ(Scale(), 1.0f);
}

TEST_F(MultiBallScene, ClosingTheMultiBallCanvasRunsStartUpAgain)
{
    Load(85);
    GameManager* gm = Gm();
    gm->MultiBallPanel();
    // A Ref instead of a raw pointer, because it turns false once its object is destroyed, which
    // is checked below.
    engine::Ref<engine::SceneObject> firstBall = gm->balls[0];
    gm->DeActivateMultiPanel();
    EXPECT_FALSE(gm->MultiBallCanvas->IsActiveSelf());
    EXPECT_EQ(Scale(), 1.0f);
    EXPECT_EQ(gm->balls[0].Get(), firstBall.Get()) << "start-up waits for the end of the frame";
    Frame();
    EXPECT_FALSE(firstBall) << "the first set of balls is gone";
    ASSERT_TRUE(gm->balls[0]);
    EXPECT_EQ(gm->balls[0]->name, "Ball5");
    // The camera must be handed the new first ball, or it would go on following one that no longer
    // exists.
    EXPECT_EQ(gm->cameraFollowScript->Player.Get(), gm->balls[0].Get());
    int live = 0;
    for (auto& o : e.GetScene().GetObjects())
        live += o->name == "Ball5";
    // If the first set had stayed beside the second, the count would be 6.
    EXPECT_EQ(live, 3) << "one set of the level's 3 balls";
}

TEST(MultiPanelOrder, ContentCheckWantsMultiPanelAfterGameManager)
{
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / "topple_multipanel_order";
    // Clears whatever an interrupted run left behind, so that only the two scenes written below
    // are checked.
    fs::remove_all(dir);
    fs::create_directories(dir / "scenes");
    std::ofstream(dir / "scenes" / "Early.json")
        << R"({"format": 1, "scene": "Early", "objects": [{"name": "MultiPanel", "components": [{"type": "MultiPanel"}]},
                                             {"name": "GameManager", "components": [{"type": "GameManager"}]}]})";
    std::ofstream(dir / "scenes" / "Late.json")
        << R"({"format": 1, "scene": "Late", "objects": [{"name": "GameManager", "components": [{"type": "GameManager"}]},
                                            {"name": "MultiPanel", "components": [{"type": "MultiPanel"}]}]})";
    // The types and the game's own checks are registered before CheckAll, which needs them to
    // judge these scenes.
    engine::RegisterEngineTypes();
    game::RegisterGameTypes();
    game::AddGameContentChecks();
    std::vector<std::string> errors = engine::CheckAll(dir.string());
    auto flagged = [&](const std::string& file)
    {
        // Looks for one particular message about one file. Other complaints about these bare
        // scenes do not matter to the test.
        return std::any_of(errors.begin(), errors.end(),
                           [&](const std::string& m) {
                               return m.rfind(file, 0) == 0 &&
                                      m.find("multi-ball panel") != std::string::npos;
                           });
    };
    EXPECT_TRUE(flagged("scenes/Early.json"));
    EXPECT_FALSE(flagged("scenes/Late.json"));
    fs::remove_all(dir);
}
