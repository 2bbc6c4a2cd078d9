/*
 * Checks what TestMenu::SelectLevel does and in which order. The fixture sends preference writes
 * into the same trace as the engine's own events, so the first test can compare one sequence read
 * back from a file. The second test reads the store, the log and the scene name directly.
 */
#include "game/menu/TestMenu.h"
#include "MenuExtrasFixture.h"
#include "engine/core/Trace.h"
#include "engine/prefs/PrefStore.h"
#include <climits>
#include <fstream>
#include <nlohmann/json.hpp>

using namespace testing_support;

namespace
{

struct TestMenuTest : MenuExtrasFixture
{
    std::vector<std::string> scenesBuilt;
    game::TestMenu* menu = nullptr;

    TestMenuTest()
    {
        // Accepts any scene name and builds nothing, so loading "Test" succeeds without content
        // files.
        e.SetSceneBuilder(
            [this](engine::Scene&, const std::string& name)
            {
                scenesBuilt.push_back(name);
                return true;
            });
        e.GetPrefs().SetWriteObserver(
            [](const std::string& key, const engine::PrefValue* v) {
                // Fits int values only: std::get<int> throws for another type, so a test here that
                // saves a float or a string needs a different observer.
                engine::Trace::Get().Event("pref", {{"key", key}, {"value", std::get<int>(*v)}});
            });
        menu = Make("TestMenu")->AddComponent<game::TestMenu>("TestMenu");
        engine::SceneObject* loading = Make("Loading");
        // Starts hidden so that showing it is a real change and appears in the trace.
        loading->SetActive(false);
        menu->Loading = loading;
    }
    // The trace is shared by the whole process, so it is closed here even when a test stops early.
    ~TestMenuTest() override { engine::Trace::Get().Close(); }
};

/// Each line of a trace file without its frame and time stamps.
std::vector<nlohmann::json> Events(const std::string& path)
{
    // Closed before reading, so that the file is complete.
    engine::Trace::Get().Close();
    std::vector<nlohmann::json> out;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);)
    {
        auto j = nlohmann::json::parse(line);
        j.erase("frame");
        j.erase("t");
        out.push_back(j);
    }
    return out;
}

} // namespace

TEST_F(TestMenuTest, SelectLevelShowsLoadingSavesLogsReportsAndLoadsTheTestSceneInThatOrder)
{
    std::string path = ::testing::TempDir() + "test_menu_select.jsonl";
    ASSERT_TRUE(engine::Trace::Get().Open(path));
    menu->SelectLevel(7);
    std::vector<nlohmann::json> expected = {
        {{"ev", "active"}, {"path", "Loading"}, {"on", true}},
        {{"ev", "pref"}, {"key", "Level"}, {"value", 7}},
        {{"ev", "log"}, {"line", "Level7"}},
        {{"ev", "analytics"}, {"name", "7 Level"}},
        {{"ev", "scene"}, {"name", "Test"}},
    };
    // Comparing the whole list fixes the order as well as the contents, and any extra event fails
    // the test.
    EXPECT_EQ(Events(path), expected);
    EXPECT_EQ(scenesBuilt, std::vector<std::string>{"Test"});
}

TEST_F(TestMenuTest, AnyLevelIsSavedUnchanged)
{
    for (int level : {0, -3, INT_MAX})
    {
        SCOPED_TRACE(level);
        // SelectLevel leaves the "Test" scene loaded, so each pass loads a new scene and makes its
        // own picker there instead of using the fixture's.
        e.LoadScene("Menu");
        game::TestMenu* picker = Make("TestMenu")->AddComponent<game::TestMenu>("TestMenu");
        logLines.clear();
        picker->SelectLevel(level); // no loading indicator set: the rest still happens
        EXPECT_EQ(e.GetPrefs().GetInt("Level"), level);
        EXPECT_EQ(logLines, std::vector<std::string>{"Level" + std::to_string(level)});
        EXPECT_EQ(e.GetScene().GetName(), "Test");
    }
}
