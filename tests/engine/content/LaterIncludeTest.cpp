// A scene file's later include ({"includeLater": path}): built in the frame after the scene's
// first one on the screen, with the references into it bound then.
#include "ContentFixture.h"
#include "engine/core/Log.h"
#include "engine/runtime/ContentInstall.h"

using content_test::ContentTest;
using content_test::Part;
using engine::SceneObject;

namespace
{
// The board refers into its later part (a reference and a list) and to its own Levels, which is
// there from the start; the later part refers back to the board.
const char* kBoard = R"({"scene": "Board", "objects": [
  {"name": "Board", "components": [{"type": "Part", "target": "Board/Levels/L1", "items": ["Board/Levels/L2", "Board/Levels"]}],
   "children": [{"name": "Levels", "children": [{"includeLater": "parts/levels.json"}]}]},
  {"name": "Other", "components": [{"type": "Part", "target": "Board/Levels/L9"}]}
]})";

// L1 alone carries a Part, so it is the one object here that adds a line to the journal. L9 is
// what Other waits for.
const char* kLevels = R"({"objects": [
  {"name": "L1", "components": [{"type": "Part", "target": "Board"}]},
  {"name": "L2"},
  {"name": "L9"}
]})";

struct LaterTest : ContentTest
{
    engine::ContentLibrary library{dir.string()};
    std::vector<std::string> logged;
    // The sink is in place before any load, so a test can also assert that nothing was logged.
    LaterTest()
    {
        WriteAll({{"scenes/Board.json", kBoard}, {"parts/levels.json", kLevels}});
        engine::Log::SetQuiet(true);
        engine::Log::SetSink([this](const std::string& line) { logged.push_back(line); });
    }
    // Runs before the member logged is destroyed, so the sink cannot be called with a vector that
    // is gone.
    ~LaterTest() override
    {
        engine::Log::SetSink(nullptr);
        engine::Log::SetQuiet(false);
    }
    engine::Scene& Load(const std::string& name = "Board")
    {
        engine::InstallContent(library, engine);
        engine.LoadScene(name);
        return engine.GetScene();
    }
    void Frame() { engine.RunFrame(1.0f / 60.0f); }
    // The object and its Part must exist, as neither pointer is checked; tests look up a later
    // object with Find before they use this on it.
    Part& PartAt(const std::string& path) { return *engine.GetScene().Find(path)->GetComponent<Part>(); }
};
} // namespace

TEST_F(LaterTest, ComesInTheFrameAfterTheScenesFirstOneWithWhatWaitedForItBound)
{
    engine::Scene& scene = Load();
    EXPECT_EQ(scene.Find("Board/Levels/L1"), nullptr);
    // A reference into the later part is null until that part is built, so code running before
    // then has to allow for it.
    EXPECT_EQ(PartAt("Board").target.Get(), nullptr);
    // The list has its full size from the start, with the entry for L2 empty, so indexes do not
    // shift when it is bound.
    ASSERT_EQ(PartAt("Board").items.size(), 2u);
    EXPECT_EQ(PartAt("Board").items[1].Get(), scene.Find("Board/Levels")) << "what is there binds at once";
    Frame();
    EXPECT_EQ(scene.Find("Board/Levels/L1"), nullptr) << "the first frame is drawn without it";

    // The first frame leaves the part out and the second builds it, which is why the tests here
    // run two frames.
    Frame();
    SceneObject* l1 = scene.Find("Board/Levels/L1");
    ASSERT_NE(l1, nullptr);
    EXPECT_EQ(PartAt("Board").target.Get(), l1);
    EXPECT_EQ(PartAt("Board").items[0].Get(), scene.Find("Board/Levels/L2"));
    EXPECT_EQ(PartAt("Other").target.Get(), scene.Find("Board/Levels/L9"));
    EXPECT_EQ(PartAt("Board/Levels/L1").target.Get(), scene.Find("Board"));
    // Its hooks ran once it was bound, after the rest's.
    std::vector<std::string> journal = {"Board->none", "Other->none", "Board/Levels/L1->Board"};
    EXPECT_EQ(Part::Journal(), journal);
    EXPECT_EQ(logged, std::vector<std::string>{});
}

TEST_F(LaterTest, AsksItSoonerWhenTheSceneDoesAndOnce)
{
    engine::Scene& scene = Load();
    scene.BuildLaterParts();
    ASSERT_NE(scene.Find("Board/Levels/L1"), nullptr);
    EXPECT_EQ(PartAt("Board").target.Get(), scene.Find("Board/Levels/L1"));
    Frame();
    Frame();
    // The three children are L1, L2 and L9; a second build in the frames above would have made
    // six.
    EXPECT_EQ(scene.Find("Board/Levels")->transform.GetChildCount(), 3u) << "built once";
}

TEST_F(LaterTest, IsReadWhenItIsBuiltNotByThePreload)
{
    library.Preload("Board");
    // Rewritten after the preload and before the load, so New can appear only if the file is read
    // after this point.
    Write("parts/levels.json", R"({"objects": [{"name": "L1"}, {"name": "L2"}, {"name": "L9"}, {"name": "New"}]})");
    engine::Scene& scene = Load();
    Frame();
    Frame();
    EXPECT_NE(scene.Find("Board/Levels/New"), nullptr);
}

TEST_F(LaterTest, WhatItDoesNotHoldIsReportedWhenItIsBuiltAndATemplateMayNotHaveOne)
{
    // L9 is left out, so Other's target can never be bound, while both of Board's references still
    // can.
    Write("parts/levels.json", R"({"objects": [{"name": "L1"}, {"name": "L2"}]})");
    Write("templates/Box.json", R"({"name": "Box", "children": [{"includeLater": "parts/levels.json"}]})");
    Write("scenes/Boxed.json", R"({"scene": "Boxed", "objects": [{"template": "Box"}]})");
    Load();
    // Nothing is reported yet, as the part still to come might hold the object.
    EXPECT_EQ(logged, std::vector<std::string>{});
    Frame();
    Frame();
    // The message names the scene file and the field that holds the reference, not the later file
    // that lacks the object.
    EXPECT_EQ(logged, std::vector<std::string>{"scenes/Board.json: /objects/1/components/0/target: no object at "
                                               "'Board/Levels/L9' in scene 'Board'"});
    logged.clear();
    Load("Boxed");
    // Reported at the load itself, with no frame run in between.
    EXPECT_EQ(logged, std::vector<std::string>{"templates/Box.json: /children/0/includeLater: a later include "
                                               "belongs in a scene's files, not in a template"});
}

TEST_F(LaterTest, AContentCheckBuildsItAtOnce)
{
    std::vector<std::string> errors;
    engine::Scene scene("Board");
    // Calling the library directly, with a vector for the errors, builds the later part within the
    // call, so references into it are bound and checked without any frame.
    ASSERT_TRUE(library.LoadScene(scene, "Board", errors));
    EXPECT_EQ(errors, std::vector<std::string>{});
    EXPECT_EQ(scene.Find("Board")->GetComponent<Part>()->target.Get(), scene.Find("Board/Levels/L1"));
    EXPECT_FALSE(scene.HasLaterParts());
}
