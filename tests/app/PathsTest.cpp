/*
 * Checks where the game keeps its data and finds its content, using real folders and environment
 * variables. Tests of the data folder first create a HomeForTest, which points HOME at a fresh
 * folder and restores the environment at the end, so the user's own store is not touched. The move
 * from the old folder is tested with real SQLite stores whose content sits in the write-ahead log,
 * since losing that file would lose the data. The last tests look up the shipped content and its
 * font.
 */
#include "app/Paths.h"
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace fs = std::filesystem;

namespace
{
/// HOME set to a fresh folder for the test's duration, XDG_DATA_HOME unset; both put back after.
struct HomeForTest
{
    std::string home, oldHome, oldXdg;
    // An unset variable and an empty one both leave "" in the strings; these flags tell them
    // apart, so an unset one is unset again afterwards.
    bool hadHome, hadXdg;
    HomeForTest()
    {
        // A writable array, because mkdtemp replaces the X's in place.
        char tmpl[] = "/tmp/topple-home-XXXXXX";
        home = mkdtemp(tmpl);
        // Both variables are saved before either is changed.
        hadHome = Keep("HOME", oldHome);
        hadXdg = Keep("XDG_DATA_HOME", oldXdg);
        setenv("HOME", home.c_str(), 1);
        unsetenv("XDG_DATA_HOME");
    }
    ~HomeForTest()
    {
        Restore("HOME", hadHome, oldHome);
        Restore("XDG_DATA_HOME", hadXdg, oldXdg);
        fs::remove_all(home);
    }
    // Copies the text, since the pointer from getenv may not outlive a later setenv. Returns
    // whether the variable was set at all.
    static bool Keep(const char* name, std::string& value)
    {
        const char* v = std::getenv(name);
        value = v ? v : "";
        return v != nullptr;
    }
    static void Restore(const char* name, bool had, const std::string& value)
    {
        if (had)
            setenv(name, value.c_str(), 1);
        else
            unsetenv(name);
    }
};

/// A SQLite store in WAL mode whose last write is still only in its -wal file when closed, as a
/// game ended mid-session leaves it.
void WriteStoreWithWal(const fs::path& file, const std::string& value)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    // Without this, closing the last connection would copy the log into the main file and delete
    // it.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    // Automatic checkpoints are off too, so the row stays in the log. `value` is pasted into the
    // SQL and must not hold a single quote.
    std::string sql = "PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0; CREATE TABLE kv(v TEXT);"
                      "INSERT INTO kv VALUES('" + value + "');";
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    // Confirms the premise of the tests: there really is a log with content beside the store.
    EXPECT_GT(fs::file_size(fs::path(file.string() + "-wal")), 0u);
}

// Reads the stored value, or "" if the file does not open or has no such table. No create flag is
// given, so a missing store is reported as empty rather than made.
std::string ReadStore(const fs::path& file)
{
    sqlite3* db = nullptr;
    std::string value;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK)
        sqlite3_exec(
            db, "SELECT v FROM kv;",
            [](void* out, int, char** row, char**) {
                *static_cast<std::string*>(out) = row[0];
                return 0;
            },
            &value, nullptr);
    sqlite3_close(db);
    return value;
}
} // namespace

TEST(Paths, TheStoreGoesToOnePlainFolderOfTheXdgRule)
{
    HomeForTest t;
    EXPECT_EQ(app::DefaultDataDir(), t.home + "/.local/share/topple/");
    setenv("XDG_DATA_HOME", (t.home + "/xdg").c_str(), 1);
    EXPECT_EQ(app::DefaultDataDir(), t.home + "/xdg/topple/");
    // Asking for the path also creates the folder.
    EXPECT_TRUE(fs::is_directory(t.home + "/xdg/topple"));
    EXPECT_FALSE(fs::exists(t.home + "/xdg/Topple"));
}

TEST(Paths, TheOldFolderMovesOnceWithTheStoresWalFile)
{
    HomeForTest t;
    // The null pass runs first, while HomeForTest still has XDG_DATA_HOME unset; the second pass
    // sets it to a folder under the same home.
    for (const char* xdg : {static_cast<const char*>(nullptr), "/xdg"})
    {
        fs::path base = xdg ? t.home + xdg : t.home + "/.local/share";
        if (xdg)
            setenv("XDG_DATA_HOME", base.c_str(), 1);
        fs::path old = base / "Topple" / "Topple";
        fs::create_directories(old);
        WriteStoreWithWal(old / "prefs.sqlite", "three stars");
        std::ofstream(old / "analytics.jsonl") << "{}\n";
        // Joining with "" adds the closing slash that the returned path carries.
        EXPECT_EQ(app::DefaultDataDir(), (base / "topple" / "").string());
        // The row was only in the -wal file, so reading it here shows that the log moved along and
        // still matches its store.
        EXPECT_EQ(ReadStore(base / "topple" / "prefs.sqlite"), "three stars");
        EXPECT_TRUE(fs::exists(base / "topple" / "analytics.jsonl"));
        EXPECT_FALSE(fs::exists(base / "Topple")) << "the emptied parent goes too";
        // A later old folder (an older release run again) is left alone: the store moved already.
        fs::create_directories(old);
        WriteStoreWithWal(old / "prefs.sqlite", "older");
        EXPECT_EQ(app::DefaultDataDir(), (base / "topple" / "").string());
        EXPECT_EQ(ReadStore(base / "topple" / "prefs.sqlite"), "three stars");
        EXPECT_EQ(ReadStore(old / "prefs.sqlite"), "older");
    }
}

TEST(Paths, AnEmptyOrRelativeXdgDataHomeIsIgnoredAndKept)
{
    HomeForTest t;
    for (const char* xdg : {"", "relative/dir"})
    {
        setenv("XDG_DATA_HOME", xdg, 1);
        std::string dir = app::DefaultDataDir();
        EXPECT_EQ(dir, t.home + "/.local/share/topple/") << "'" << xdg << "'";
        EXPECT_TRUE(fs::is_directory(dir));
        // Empty and unset differ here: the variable must still exist, even when its value is "".
        ASSERT_NE(std::getenv("XDG_DATA_HOME"), nullptr) << "programs the game starts see it as it was";
        EXPECT_STREQ(std::getenv("XDG_DATA_HOME"), xdg);
    }
}

TEST(Paths, WithoutAnAbsoluteHomeThereIsNoDefaultFolder)
{
    HomeForTest t;
    // Six pairs in all, none with an absolute path to build on.
    for (const char* home : {"", "relative/home"})
        for (const char* xdg : {"", "relative/dir", static_cast<const char*>(nullptr)})
        {
            setenv("HOME", home, 1);
            if (xdg)
                setenv("XDG_DATA_HOME", xdg, 1);
            else
                unsetenv("XDG_DATA_HOME");
            EXPECT_EQ(app::DefaultDataDir(), "") << "HOME '" << home << "', XDG_DATA_HOME "
                                                 << (xdg ? xdg : "unset");
        }
    // An empty HOME joined with "/.local/share" would give a path at the root of the disk; these
    // checks catch a folder made there.
    EXPECT_FALSE(fs::exists("/.local/share/Topple"));
    EXPECT_FALSE(fs::exists("/Topple"));
    EXPECT_FALSE(fs::exists("/topple"));
}

TEST(Paths, ContentIsFoundWithoutBeingTold)
{
    std::string dir = app::FindContentDir("");
    ASSERT_FALSE(dir.empty());
    EXPECT_TRUE(fs::exists(fs::path(dir) / "scenes" / "Main.json"));
    // A folder that was named but does not exist gives "", with no fall back to the search.
    EXPECT_TRUE(app::FindContentDir("/nonexistent/place").empty());
}

TEST(Paths, TheFontShipsInTheContentFolderWithItsLicence)
{
    std::string content = app::FindContentDir("");
    std::string font = app::FontFile(content);
    // rfind from position 0 matches only at the start, so this asks whether the path begins with
    // the fonts folder.
    EXPECT_EQ(font.rfind(content + "/fonts/", 0), 0u) << font;
    EXPECT_GT(fs::file_size(font), 20000u) << font;
    EXPECT_TRUE(fs::is_regular_file(fs::path(font).parent_path() / "LICENSE-DejaVu.txt"));
}
