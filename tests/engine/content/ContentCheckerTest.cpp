/*
 * Runs engine::CheckAll over a small content folder and compares the whole list of lines it
 * returns, so order and repeats count as well as text. The fixture writes a good scene and a good
 * template; the tests add broken files and register a rule before calling CheckAll. Those rules
 * share one name, under which the destructor removes them.
 */
#include "engine/content/ContentChecker.h"
#include "ContentFixture.h"

using content_test::ContentTest;

namespace
{
struct CheckerTest : ContentTest
{
    CheckerTest()
    {
        // The panel refers to the scene's Score: fine in Menu, unknowable for the template alone.
        WriteAll(
            {{"scenes/Menu.json",
              R"({"scene": "Menu", "objects": [{"name": "Score"}, {"template": "ui/Panel", "name": "P"}]})"},
             {"templates/ui/Panel.json",
              R"({"name": "Panel", "components": [{"type": "Part", "target": "./Cap"}],
                      "children": [{"name": "Cap", "components": [{"type": "Part", "target": "Score"}]}]})"}});
    }
    // The first test's rule holds a reference to a local vector, so it must be gone before another
    // test calls CheckAll. The name has to match the one the tests register.
    ~CheckerTest() override { engine::RemoveContentCheck("has a first child"); }
};
} // namespace

TEST_F(CheckerTest, GoodContentPassesAndRulesSeeEveryScene)
{
    std::vector<std::string> seen;
    engine::AddContentCheck("has a first child",
                            [&](engine::Scene& scene, const std::string& name, std::vector<std::string>&)
                            { seen.push_back(name + ":" + std::to_string(scene.GetObjects().size())); });
    EXPECT_EQ(engine::CheckAll(dir.string()), std::vector<std::string>{});
    // Menu counts Score, P and P's child Cap, which makes 3; the template alone counts Panel and
    // Cap, which makes 2.
    EXPECT_EQ(seen, (std::vector<std::string>{"Menu:3", "template:ui/Panel:2"}));
}

TEST_F(CheckerTest, ReportsBrokenFilesAndRuleFindings)
{
    // A template no scene uses is still checked, and so is a scene that cannot be parsed.
    Write("templates/Unused.json", R"({"name": "U", "components": [{"type": "Part", "count": "two"}]})");
    // Written raw so that the file is a lone brace and the input ends at column 2, as the expected
    // message says.
    WriteRaw("scenes/Bad.json", "{");
    engine::AddContentCheck("has a first child",
                            [](engine::Scene& scene, const std::string&, std::vector<std::string>& errors)
                            {
                                for (engine::SceneObject* root : scene.GetRoots())
                                    if (root->transform.GetChildCount() == 0)
                                        errors.push_back(root->GetPath() + " has no child");
                            });
    // P and Panel each have Cap below them, so the rule names just Score and U. U still reaches
    // the rule although its count was refused.
    std::vector<std::string> expected = {
        "scenes/Bad.json: bad JSON: parse error at line 1, column 2: syntax error while parsing object key - "
        "unexpected end of input; expected string literal",
        "scenes/Menu.json: has a first child: Score has no child",
        "templates/Unused.json: /components/0/count: expected an integer",
        "templates/Unused.json: has a first child: U has no child",
    };
    EXPECT_EQ(engine::CheckAll(dir.string()), expected);
}

TEST_F(CheckerTest, AFaultInALevelTwoScenesIncludeIsReportedOnce)
{
    Write("levels/one.json", R"({"name": "Level1", "components": [{"type": "Part", "count": "two"}]})");
    for (const char* scene : {"Main", "Test"})
        Write(std::string("scenes/") + scene + ".json", std::string(R"({"scene": ")") + scene +
                                                            R"(", "objects": [{"include": "levels/one.json"}]})");
    engine::AddContentCheck("has a first child",
                            [](engine::Scene& scene, const std::string&, std::vector<std::string>& errors)
                            {
                                if (engine::SceneObject* level = scene.Find("Level1"))
                                    errors.push_back(level->GetPath() + " has no child");
                            });
    // The rule finds Level1 in both scenes, yet its message is expected once, under Main.
    std::vector<std::string> expected = {
        "levels/one.json: /components/0/count: expected an integer",
        "scenes/Main.json: has a first child: Level1 has no child",
    };
    EXPECT_EQ(engine::CheckAll(dir.string()), expected);
}
