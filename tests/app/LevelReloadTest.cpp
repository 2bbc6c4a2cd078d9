// The designer's reload: the watch notices a written file at its next look and not before, the
// level file named by the store, and a reload that opens the same level of the same chapter with
// the file read afresh, writing nothing to the store.
#include "../game/GameEngine.h"
#include "../game/ShippedContentCopy.h"
#include "app/FileWatch.h"
#include "app/LevelReload.h"
#include "engine/content/ContentLoader.h"
#include "engine/prefs/PrefStore.h"
#include "engine/runtime/Engine.h"
#include "game/level/GameManager.h"
#include "engine/runtime/ContentInstall.h"
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace fs = std::filesystem;

namespace
{
/// Sets the file's modification time `seconds` after the one it has.
void Touch(const fs::path& file, int seconds)
{
    // The new time is taken from the file's own time, not from the clock, so a rewrite that falls
    // within the file system's time resolution still shows a different time.
    fs::last_write_time(file, fs::last_write_time(file) + std::chrono::seconds(seconds));
}

// A watch on one small file in a folder named by the process id, so test processes running side by
// side do not share it. `file` is built from `dir`, so `dir` has to stay declared first.
struct FileWatchTest : ::testing::Test
{
    fs::path dir = fs::temp_directory_path() / ("topple-watch-" + std::to_string(::getpid()));
    fs::path file = dir / "57.json";
    app::FileWatch watch{0.5};
    FileWatchTest()
    {
        fs::create_directories(dir);
        std::ofstream(file) << "{}";
    }
    ~FileWatchTest() override { fs::remove_all(dir); }
};
} // namespace

TEST_F(FileWatchTest, AWrittenFileCountsOnceAtTheNextLook)
{
    // A look is due at once when none has been made yet.
    EXPECT_TRUE(watch.Due(0.0));
    EXPECT_FALSE(watch.Changed(file, 0.0)) << "the first look only starts the watch";
    Touch(file, 1);
    // The last look was at 0.0, so 0.4 falls short of the 0.5 interval, while 0.5 in the next
    // check just reaches it.
    EXPECT_FALSE(watch.Due(0.4)) << "looked at every half second, not every frame";
    EXPECT_TRUE(watch.Due(0.5));
    EXPECT_TRUE(watch.Changed(file, 0.5));
    EXPECT_FALSE(watch.Changed(file, 1.0)) << "the same write counts once";
    EXPECT_FALSE(watch.Changed(dir / "other.json", 1.5)) << "another file starts the watch afresh";
}

TEST_F(FileWatchTest, AFileSavedByRemovingItCountsWhenItIsBack)
{
    // The result is dropped: this look only gives the watch the first file's time to compare with.
    watch.Changed(file, 0.0);
    fs::remove(file);
    EXPECT_FALSE(watch.Changed(file, 0.5)) << "nothing to load while it is gone";
    std::ofstream(file) << "{\"a\": 1}";
    // The new file could carry nearly the same time as the removed one; five seconds more make the
    // two differ for certain.
    Touch(file, 5);
    EXPECT_TRUE(watch.Changed(file, 1.0));
}

namespace
{
/// The shipped game scene from a copy of the content, so a test can write a level file.
struct LevelReloadTest : ::testing::Test
{
    // The order of these members matters: the library is opened on the copied folder, and the
    // reload is built on the library.
    fs::path copy = shipped_content::Copy();
    engine::ContentLibrary content{(copy / "content").string()};
    game_test::GameEngine e;
    app::LevelReload reload{content};

    LevelReloadTest() { engine::InstallContent(content, e); }
    ~LevelReloadTest() override { fs::remove_all(copy); }
    // Opens the game scene at a level: `index` counts from 0, so 2 under "BreakableLevel" is the
    // level of 03.json. The prefs are written before the scene loads, because the scene picks its
    // level from them.
    void Open(const std::string& chapter, const std::string& key, int index)
    {
        e.GetPrefs().SetString("CurrentActiveChapter", chapter);
        e.GetPrefs().SetInt(key, index);
        e.LoadScene("Main");
        e.RunFrame(1.0f / 60.0f);
    }
    // Looks the manager up on each call, so it is the current scene's one even after a reload.
    // Call it only while "Main" is loaded, since the result is dereferenced unchecked.
    game::GameManager& Gm() { return *e.GetScene().FindObjectOfType<game::GameManager>(); }
    // A snapshot of the keys and values in listed order, so two of them compare with == and a
    // changed, added or dropped entry shows.
    std::vector<std::pair<std::string, engine::PrefValue>> Store()
    {
        std::vector<std::pair<std::string, engine::PrefValue>> out;
        for (const engine::PrefEntry& p : e.GetPrefs().List())
            out.emplace_back(p.key, p.value);
        return out;
    }
};
} // namespace

TEST_F(LevelReloadTest, TheStoreNamesTheLevelFile)
{
    struct Case
    {
        const char* chapter;
        const char* key;
        int index;
        const char* file;
    };
    // The file's number is the index plus one, padded to two digits: 2 gives 03, 56 gives 57 and
    // 99 gives 100. With no chapter stored, the jungle folder is used.
    for (const Case& c : {Case{"Jungle", "Level", 56, "levels/jungle/57.json"},
                          Case{"", "Level", 99, "levels/jungle/100.json"},
                          Case{"Breakable", "BreakableLevel", 2, "levels/breakable/03.json"},
                          Case{"Chrismas", "ChrismasLevel", 0, "levels/chrismas/01.json"}})
    {
        e.GetPrefs().SetString("CurrentActiveChapter", c.chapter);
        e.GetPrefs().SetInt(c.key, c.index);
        EXPECT_EQ(app::PlayedLevelFile(), c.file) << c.chapter << " " << c.index;
    }
}

TEST_F(LevelReloadTest, AChangedLevelFileReopensTheSameLevelAsWrittenAndKeepsTheStore)
{
    Open("Breakable", "BreakableLevel", 2);
    const fs::path file = copy / "content/levels/breakable/03.json";
    // The level's first piece moved one unit to the right, as a designer's edit.
    nlohmann::json level = nlohmann::json::parse(std::ifstream(file), nullptr, true, true);
    // A reference into `level`, so the edit below lands in the document that is written back.
    nlohmann::json& piece = level["children"][0];
    const std::string name = piece["name"];
    const float x = piece["position"][0];
    piece["position"][0] = x + 1.0f;
    // Taken after Open, whose own writes would otherwise count as a difference.
    const auto before = Store();

    EXPECT_FALSE(reload.Step(e, false, 0.0)) << "the first look starts the watch";
    // The unnamed stream closes at the end of this statement. The bytes are therefore on disk
    // before Touch sets the time; a later flush would set it again.
    std::ofstream(file) << level.dump(2);
    Touch(file, 1);
    EXPECT_FALSE(reload.Step(e, false, 0.2)) << "not looked at yet";
    EXPECT_TRUE(reload.Step(e, false, 0.6));
    e.RunFrame(1.0f / 60.0f);

    // Fetched afresh through Gm(), as pointers from before the reload may belong to the scene it
    // replaced.
    engine::SceneObject* shown = Gm().Breakablelevels[2].Get();
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->IsActiveInHierarchy()) << "the same level of the same chapter";
    engine::SceneObject* moved = shown->FindChild(name);
    ASSERT_NE(moved, nullptr);
    // The tolerance only allows for float rounding: a level shown from the old content would be a
    // whole unit off.
    EXPECT_NEAR(moved->transform.localPosition.x, x + 1.0f, 0.01f) << "the file was read again";
    EXPECT_EQ(Store(), before) << "the store is as it was";
}

TEST_F(LevelReloadTest, AHalfWrittenFileIsNotLoadedAndTheKeyReloadsAnyScene)
{
    Open("Jungle", "Level", 0);
    engine::SceneObject* level = Gm().levels[0].Get();
    // The text stops inside a key, so it cannot parse as JSON.
    std::ofstream(copy / "content/levels/jungle/01.json") << "{\"name\": \"Level1\", \"chil";
    // The `true` asks for the reload as the key does, without waiting for a change in the file,
    // and even then the broken file is refused.
    EXPECT_FALSE(reload.Step(e, true, 0.0));
    // Only the addresses are compared: the same object still standing there means that the scene
    // was not opened again.
    EXPECT_EQ(Gm().levels[0].Get(), level) << "the level stays as it was";

    e.LoadScene("MainMenu");
    e.RunFrame(1.0f / 60.0f);
    // 01.json is still cut short at this point, yet the menu reloads, as it plays no level file.
    EXPECT_TRUE(reload.Step(e, true, 1.0));
    EXPECT_EQ(e.GetScene().GetName(), "MainMenu");
}
