/*
 * Loads whole scenes through the content library and checks the objects, field values, references
 * and hooks that result. The fixture writes a main scene that uses an included level and a
 * template, so one load exercises them together. Some tests call the library directly and receive
 * the errors in a vector; others install it into the engine, where the errors go to the log and
 * hooks run. Part's journal records the order of the hooks and what each reference pointed at by
 * then.
 */
#include "ContentFixture.h"
#include "engine/core/Log.h"
#include "engine/runtime/ContentInstall.h"

using content_test::ContentTest;
using content_test::Part;
using engine::SceneObject;

namespace
{
// Paths starting with "." are resolved from the root of each clone, so "./Lid" means that clone's
// own lid whatever the instance is called.
const char* kCrate = R"({
  "name": "Crate",
  "components": [{"type": "Part", "mass": 2, "count": 4, "label": "crate", "target": "./Lid", "items": [".", "./Lid"]}],
  "children": [{"name": "Lid", "components": [{"type": "Part", "target": "."}]}]
})";

// The order matters to the tests: World/L1 refers to Button, which is built last, and Crate1's
// override refers to an object in the scene, not in the template.
const char* kMain = R"({
  // comments are allowed
  "scene": "Main",
  "objects": [
    {"name": "World", "position": [1, 2], "rotation": 90, "scale": [2, 3], "tag": "Ground", "children": [
      {"name": "Hidden", "active": false, "components": [{"type": "Part", "label": "h"}]},
      {"include": "levels/one.json"}
    ]},
    {"template": "Crate", "name": "Crate1", "position": [5, 0, 1],
     "set": {"Part": {"mass": 7, "target": "World/Hidden"}}},
    {"name": "Button", "components": [{"type": "Part", "target": "Crate1/Lid", "sprite": "ball", "spawn": "Crate",
      "onClick": [{"target": "Crate1", "component": "Part", "op": "Hit", "arg": 3}]}]}
  ]
})";

// References in an included file are paths from the scene's root, which is why L2 names World/L1
// and not just L1.
const char* kLevel = R"({"objects": [
  {"name": "L1", "components": [{"type": "Part", "target": "Button"}]},
  {"name": "L2", "components": [{"type": "Part", "target": "World/L1"}]}
]})";

struct LoaderTest : ContentTest
{
    // The base class has already set dir when this is initialised. The files are written later, in
    // the constructor's body, so the library cannot depend on finding them when it is made.
    engine::ContentLibrary library{dir.string()};
    LoaderTest()
    {
        WriteAll(
            {{"scenes/Main.json", kMain}, {"templates/Crate.json", kCrate}, {"levels/one.json", kLevel}});
    }
    engine::Scene& LoadMain()
    {
        // Has to come before LoadScene, since this is what connects the engine to the library.
        engine::InstallContent(library, engine);
        engine.LoadScene("Main");
        return engine.GetScene();
    }
};

std::vector<std::string> ChildNames(SceneObject* o)
{
    std::vector<std::string> names;
    // Keeps the order of the children, which the tests rely on to see where includes were put.
    for (auto* t : o->transform.GetChildren())
        names.push_back(t->GetOwner()->name);
    return names;
}
} // namespace

TEST_F(LoaderTest, BuildsTreeIncludesTemplatesOverridesAndReferences)
{
    std::vector<std::string> errors;
    engine::Scene scene("Main");
    ASSERT_TRUE(library.LoadScene(scene, "Main", errors));
    // Checked on its own because LoadScene returns true even when it has mistakes to report.
    ASSERT_EQ(errors, std::vector<std::string>{});

    SceneObject* world = scene.Find("World");
    ASSERT_NE(world, nullptr);
    // The include is replaced in place by the two objects of its file, after Hidden; no extra
    // object stands for the file.
    EXPECT_EQ(ChildNames(world), (std::vector<std::string>{"Hidden", "L1", "L2"}));
    EXPECT_EQ(world->tag, "Ground");
    // Two numbers are enough for a position or a scale: z then stays 0 for the position and 1 for
    // the scale below.
    EXPECT_EQ(world->transform.localPosition, (engine::Vec3{1, 2, 0}));
    EXPECT_EQ(world->transform.localRotation, 90.0f);
    EXPECT_EQ(world->transform.localScale, (engine::Vec3{2, 3, 1}));
    // Find reaches inactive objects too, so references to them can be bound.
    EXPECT_FALSE(scene.Find("World/Hidden")->IsActiveSelf());
    EXPECT_EQ(scene.Find("World/Hidden")->GetComponent<Part>()->label, "h");

    SceneObject* crate = scene.Find("Crate1");
    ASSERT_NE(crate, nullptr);
    Part* p = crate->GetComponent<Part>();
    EXPECT_EQ(crate->transform.localPosition, (engine::Vec3{5, 0, 1}));
    EXPECT_EQ(p->mass, 7.0f) << "the instance's value wins";
    EXPECT_EQ(p->count, 4) << "the template's value stays where not overridden";
    // The template's "./Lid" was replaced by a path from the scene's root, while items, which is
    // not overridden, still points into the clone.
    EXPECT_EQ(p->target.Get(), scene.Find("World/Hidden"));
    ASSERT_EQ(p->items.size(), 2u);
    EXPECT_EQ(p->items[0].Get(), crate);
    EXPECT_EQ(p->items[1].Get(), scene.Find("Crate1/Lid"));
    EXPECT_EQ(scene.Find("Crate1/Lid")->GetComponent<Part>()->target.Get(), crate)
        << "'.' is the clone's root";

    Part* button = scene.Find("Button")->GetComponent<Part>();
    EXPECT_EQ(button->sprite.name, "ball");
    EXPECT_EQ(button->spawn.name, "Crate");
    ASSERT_EQ(button->onClick.size(), 1u);
    engine::InvokeAll(button->onClick);
    // The binding passes its arg of 3 to Hit on Crate1, whose hits started at 0.
    EXPECT_EQ(p->hits, 3);
}

TEST_F(LoaderTest, HooksRunOnlyAfterEveryReferenceIsBound)
{
    LoadMain();
    // L1 refers to Button, built after it; the hidden object gets no hooks at all.
    std::vector<std::string> expected = {"World/L1->Button", "World/L2->World/L1", "Crate1->World/Hidden",
                                         "Crate1/Lid->Crate1", "Button->Crate1/Lid"};
    EXPECT_EQ(Part::Journal(), expected);
}

TEST_F(LoaderTest, InstantiateClonesFromTheParsedTemplate)
{
    LoadMain();
    // Drops the entries of the scene's own objects, so that the check below sees those of the
    // clone alone.
    Part::Journal().clear();
    // The library parsed the template once; later edits on disk do not reach new clones.
    Write("templates/Crate.json", R"({"name": "Changed"})");
    SceneObject* clone = engine.Instantiate("Crate", {3, 4, 0}, 0.0f);
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->name, "Crate");
    SceneObject* lid = clone->FindChild("Lid");
    ASSERT_NE(lid, nullptr);
    EXPECT_EQ(lid->GetComponent<Part>()->target.Get(), clone) << "not the first clone, Crate1";
    EXPECT_EQ(Part::Journal(), (std::vector<std::string>{"Crate->Crate/Lid", "Crate/Lid->Crate"}));
    // An unknown template gives a null result, which callers have to be ready for.
    EXPECT_EQ(engine.Instantiate("Missing", {}, 0.0f), nullptr);
}

TEST_F(LoaderTest, PreloadParsesWhatTheSceneIncludesAndInstantiatesAheadOfTheBuild)
{
    library.Preload("Main");
    // Everything the build reads is parsed already: the files may change or go meanwhile.
    for (const char* file : {"scenes/Main.json", "levels/one.json"})
        std::filesystem::remove(dir / file);
    // The changed template has no child, so finding Crate1/Lid below proves that the version
    // parsed by Preload was used.
    Write("templates/Crate.json", R"({"name": "Changed"})");
    std::vector<std::string> errors;
    engine::Scene scene("Main");
    ASSERT_TRUE(library.LoadScene(scene, "Main", errors));
    EXPECT_EQ(errors, std::vector<std::string>{});
    EXPECT_NE(scene.Find("World/L2"), nullptr);
    EXPECT_NE(scene.Find("Crate1/Lid"), nullptr);
}

TEST_F(LoaderTest, FailedBuildLogsAndKeepsWhatCouldBeBuilt)
{
    Write("scenes/Broken.json", R"({"scene": "Broken", "objects": [
      {"name": "Good", "components": [{"type": "Part"}]},
      {"name": "Bad", "components": [{"type": "Nope"}, {"type": "Part", "mass": "heavy"}]}
    ]})");
    std::vector<std::string> logged;
    engine::Log::SetQuiet(true);
    // The sink refers to the local vector, so it has to be taken off again before the test
    // returns.
    engine::Log::SetSink([&](const std::string& line) { logged.push_back(line); });
    engine::InstallContent(library, engine);
    engine.LoadScene("Broken");
    engine::Log::SetSink(nullptr);
    engine::Log::SetQuiet(false);

    // The unknown component does not end the work on the object: the fault in the component after
    // it is reported in the same load.
    std::vector<std::string> expected = {
        "scenes/Broken.json: /objects/1/components/0/type: unknown component type 'Nope'",
        "scenes/Broken.json: /objects/1/components/1/mass: expected a number"};
    EXPECT_EQ(logged, expected);
    ASSERT_NE(engine.GetScene().Find("Bad"), nullptr);
    // A refused value costs just that field; the Part is still attached, and its hook runs as the
    // journal below shows.
    EXPECT_NE(engine.GetScene().Find("Bad")->GetComponent<Part>(), nullptr);
    EXPECT_EQ(Part::Journal(), (std::vector<std::string>{"Good->none", "Bad->none"}));
}

TEST_F(LoaderTest, FolderIncludeTakesEveryFileInNumberOrderAndListsFollowIt)
{
    // 10 after 9 and 2, not between 1 and 2; a file that is not .json and a hidden one are left out.
    for (const char* n : {"10", "2", "9", "01"})
        Write(std::string("levels/set/") + n + ".json", std::string(R"({"name": "L)") + n + R"("})");
    Write("levels/set/notes.txt", "not content");
    Write("levels/set/.draft.json", R"({"name": "Draft"})");
    Write("scenes/Folder.json", R"({"scene": "Folder", "objects": [
      {"name": "Levels", "children": [{"name": "First"}, {"includeFolder": "levels/set"}]},
      {"name": "List", "components": [{"type": "Part", "items": {"childrenOf": "Levels"}}]}
    ]})");
    std::vector<std::string> errors;
    engine::Scene scene("Folder");
    ASSERT_TRUE(library.LoadScene(scene, "Folder", errors));
    EXPECT_EQ(errors, std::vector<std::string>{});
    // Sorted by number, "01" counts as 1 and comes before 2, while the names keep their zero.
    // First stays ahead because it precedes the folder include in the list of children.
    std::vector<std::string> order = {"First", "L01", "L2", "L9", "L10"};
    EXPECT_EQ(ChildNames(scene.Find("Levels")), order);
    Part* list = scene.Find("List")->GetComponent<Part>();
    ASSERT_EQ(list->items.size(), order.size());
    // childrenOf fills the list in the order of the children, including First, which did not come
    // from the folder.
    for (size_t i = 0; i < order.size(); ++i)
        EXPECT_EQ(list->items[i].Get(), scene.Find("Levels/" + order[i]));
}

TEST_F(LoaderTest, IncludeWithItsOwnNameReusesOnePiece)
{
    // Top refers to Level/Left/Top by its full path, so the copies under Right and Tower point at
    // Left's part as well and not at their own.
    Write("levels/parts/tower.json", R"({"name": "Tower", "position": [1, 1], "children": [
      {"name": "Top", "components": [{"type": "Part", "target": "Level/Left/Top"}]}]})");
    Write("scenes/Pieces.json", R"({"scene": "Pieces", "objects": [{"name": "Level", "children": [
      {"include": "levels/parts/tower.json", "name": "Left"},
      {"include": "levels/parts/tower.json", "name": "Right", "position": [6, 1], "active": false},
      {"include": "levels/parts/tower.json"}
    ]}]})");
    std::vector<std::string> errors;
    engine::Scene scene("Pieces");
    ASSERT_TRUE(library.LoadScene(scene, "Pieces", errors));
    EXPECT_EQ(errors, std::vector<std::string>{});
    // The third include gives no name, so the file's own name, Tower, is kept.
    EXPECT_EQ(ChildNames(scene.Find("Level")), (std::vector<std::string>{"Left", "Right", "Tower"}));
    // Left sets no position and keeps the file's [1, 1]; Right replaces it with its own.
    EXPECT_EQ(scene.Find("Level/Left")->transform.localPosition, (engine::Vec3{1, 1, 0}));
    EXPECT_EQ(scene.Find("Level/Right")->transform.localPosition, (engine::Vec3{6, 1, 0}));
    EXPECT_FALSE(scene.Find("Level/Right")->IsActiveSelf());
    EXPECT_EQ(scene.Find("Level/Right/Top")->GetComponent<Part>()->target.Get(), scene.Find("Level/Left/Top"));
}

TEST_F(LoaderTest, AFaultIsLoggedOnceARunNotAtEveryLoad)
{
    Write("scenes/Broken.json", R"({"scene": "Broken", "objects": [{"name": "Bad", "components": [{"type": "Nope"}]}]})");
    std::vector<std::string> logged;
    engine::Log::SetQuiet(true);
    engine::Log::SetSink([&](const std::string& line) { logged.push_back(line); });
    engine::InstallContent(library, engine);
    // Loads the same scene three times with one library, so a fault logged at each load would
    // appear three times.
    for (int retry = 0; retry < 3; ++retry)
    {
        engine.LoadScene("Broken");
        engine.RunFrame(0.02f);
    }
    engine::Log::SetSink(nullptr);
    engine::Log::SetQuiet(false);
    EXPECT_EQ(logged, std::vector<std::string>{"scenes/Broken.json: /objects/0/components/0/type: unknown component type 'Nope'"});
    EXPECT_NE(engine.GetScene().Find("Bad"), nullptr) << "the scene is still built each time";
}

TEST_F(LoaderTest, AFileWithoutTheFormatsVersionOrWithAnotherIsNotBuilt)
{
    // Written raw because Write would add the version that these files are meant to lack or to
    // have wrong.
    WriteRaw("levels/old.json", R"({"name": "Old"})");
    WriteRaw("templates/Future.json", R"({"format": 2, "name": "Future"})");
    Write("scenes/Mixed.json", R"({"scene": "Mixed", "objects": [
      {"include": "levels/old.json"}, {"template": "Future"}, {"name": "Kept"}]})");
    WriteRaw("scenes/Bare.json", R"({"scene": "Bare", "objects": [{"name": "A"}]})");
    // Shared by both loads, so the expected list holds the messages of Mixed first and then that
    // of Bare.
    std::vector<std::string> errors;
    engine::Scene mixed("Mixed");
    ASSERT_TRUE(library.LoadScene(mixed, "Mixed", errors));
    engine::Scene bare("Bare");
    ASSERT_TRUE(library.LoadScene(bare, "Bare", errors));
    // The lone "/" is the place: the file's top level, as there is no key to point at. A version
    // that is present but different is reported at /format instead.
    const std::string missing = ": /: expected \"format\": 1 first in the file, the version of the content format it "
                                "is written in (tools/content/upgrade_content.py adds it)";
    std::vector<std::string> expected = {
        "levels/old.json" + missing,
        "templates/Future.json: /format: format 2 is not one this game reads; it reads format 1",
        "scenes/Bare.json" + missing,
    };
    EXPECT_EQ(errors, expected);
    EXPECT_EQ(mixed.Find("Old"), nullptr);
    EXPECT_EQ(mixed.Find("Future"), nullptr);
    // A refused include or template drops out by itself, while a refused scene file leaves the
    // scene without its objects.
    EXPECT_NE(mixed.Find("Kept"), nullptr);
    EXPECT_EQ(bare.Find("A"), nullptr) << "a scene file of no known format is not loaded";
}
