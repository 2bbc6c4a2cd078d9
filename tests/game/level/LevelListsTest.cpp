// The game scene's three level lists, the sandbox's list and the menu's level buttons all come from
// the level files present under content/levels/<chapter>/: adding a level is adding one file.
#include "../ShippedContentCopy.h"
#include "engine/content/ContentChecker.h"
#include "engine/content/ContentLoader.h"
#include "game/level/GameManager.h"
#include "game/level/TestLevelLoader.h"
#include "game/menu/MenuManager.h"
#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace
{
using Refs = std::vector<engine::Ref<engine::SceneObject>>;

// Counts the .json files directly in the chapter's folder, each comparison adding 0 or 1. A
// missing folder throws, which fails the test.
size_t LevelFiles(const fs::path& content, const std::string& chapter)
{
    size_t n = 0;
    for (auto& e : fs::directory_iterator(content / "levels" / chapter))
        n += e.path().extension() == ".json";
    return n;
}

// Returns the first component of the type in scene order, or null if no object has one.
template <class T> T* Find(engine::Scene& scene)
{
    for (auto& o : scene.GetObjects())
        if (T* c = o->GetComponent<T>())
            return c;
    return nullptr;
}

/// The names of the listed objects; they must be Level1, Level2, ... for the lists to be the files.
std::vector<std::string> Names(const Refs& list)
{
    std::vector<std::string> names;
    for (auto& r : list)
        names.push_back(r ? r->name : "(none)");
    return names;
}

// Builds the expected list, Level1 to Level<n>, so a comparison with it checks count, names and
// order together.
std::vector<std::string> Numbered(size_t n)
{
    std::vector<std::string> names;
    for (size_t k = 1; k <= n; ++k)
        names.push_back("Level" + std::to_string(k));
    return names;
}

// Holds names and counts instead of references, because the scenes are local to Load and gone when
// it returns.
struct Lists
{
    std::vector<std::string> jungle, breakable, chrismas, sandbox;
    size_t jungleButtons = 0, breakableButtons = 0, chrismasButtons = 0;
};

// Loads the three scenes from one content folder. If a component is not found, its part of the
// result stays empty or 0, and the comparison with the files then fails.
Lists Load(const fs::path& content)
{
    engine::ContentLibrary library(content.string());
    std::vector<std::string> errors;
    Lists out;
    engine::Scene main("Main"), test("Test"), menu("MainMenu");
    EXPECT_TRUE(library.LoadScene(main, "Main", errors));
    EXPECT_TRUE(library.LoadScene(test, "Test", errors));
    EXPECT_TRUE(library.LoadScene(menu, "MainMenu", errors));
    EXPECT_EQ(errors, std::vector<std::string>{});
    // Assigns the whole struct, which also resets the sandbox list and the button counts, so it
    // has to come before the two blocks below.
    if (auto* gm = Find<game::GameManager>(main))
        out = {Names(gm->levels), Names(gm->Breakablelevels), Names(gm->Chrismaslevels), {}};
    if (auto* loader = Find<game::TestLevelLoader>(test))
        out.sandbox = Names(loader->levels);
    if (auto* mm = Find<game::MenuManager>(menu))
    {
        out.jungleButtons = mm->buttonsList.size();
        out.breakableButtons = mm->BreakablebuttonsList.size();
        out.chrismasButtons = mm->ChrismasbuttonsList.size();
    }
    return out;
}
} // namespace

TEST(LevelLists, EachChapterTheSandboxAndTheMenuListTheLevelFilesPresent)
{
    // Works on a copy, so the shipped files stay as they are; the copy is removed at the end.
    fs::path dir = shipped_content::Copy();
    fs::path content = dir / "content";
    Lists lists = Load(content);
    EXPECT_EQ(lists.jungle, Numbered(LevelFiles(content, "jungle")));
    EXPECT_EQ(lists.breakable, Numbered(LevelFiles(content, "breakable")));
    EXPECT_EQ(lists.chrismas, Numbered(LevelFiles(content, "chrismas")));
    // The sandbox has no folder of its own and lists the jungle chapter's levels.
    EXPECT_EQ(lists.sandbox, Numbered(LevelFiles(content, "jungle")));
    EXPECT_EQ(lists.jungleButtons, LevelFiles(content, "jungle"));
    EXPECT_EQ(lists.breakableButtons, LevelFiles(content, "breakable"));
    EXPECT_EQ(lists.chrismasButtons, LevelFiles(content, "chrismas"));
    fs::remove_all(dir);
}

TEST(LevelLists, ANewLevelFileIsInTheGameAndTheMenuRuleAsksForItsButton)
{
    fs::path dir = shipped_content::Copy();
    fs::path content = dir / "content";
    // Taken before the new file is written: with 20 files, the test adds 21.json holding Level21.
    size_t before = LevelFiles(content, "breakable");
    std::string next = std::to_string(before + 1);
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before Load reads it.
    std::ofstream(content / "levels/breakable" / (next + ".json"))
        << "{\"format\": 1, \"name\": \"Level" << next << "\", \"active\": false}";
    Lists lists = Load(content);
    // The game's list grows by the new file at once, while the button count stays at the old
    // number. That difference is the single error expected from the check.
    EXPECT_EQ(lists.breakable, Numbered(before + 1));
    EXPECT_EQ(lists.breakableButtons, before) << "the menu's pages are made by tools/menu/make_menu.py";
    std::vector<std::string> errors = engine::CheckAll(content.string());
    ASSERT_EQ(errors.size(), 1u) << ::testing::PrintToString(errors);
    EXPECT_NE(errors[0].find("menu levels"), std::string::npos) << errors[0];

    // A gap in the numbers (or a misnamed level) is reported, since the index is the file's number.
    fs::rename(content / "levels/breakable" / (next + ".json"),
               content / "levels/breakable" / (std::to_string(before + 2) + ".json"));
    // With file 1 gone, Level2 moves up to entry 0, which is the message searched for below.
    fs::remove(content / "levels/breakable/01.json");
    errors = engine::CheckAll(content.string());
    // The two edits can raise several errors, so the list is searched for the one about entry 0
    // and not compared whole.
    bool gap = false;
    for (auto& e : errors)
        gap = gap || e.find("Breakablelevels: entry 0 is 'chapter2/Levels/Level2', expected Level1") != std::string::npos;
    EXPECT_TRUE(gap) << ::testing::PrintToString(errors);
    fs::remove_all(dir);
}
