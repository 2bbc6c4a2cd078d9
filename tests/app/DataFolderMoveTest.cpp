/*
 * Checks how app::MoveDataFolder brings a player's saved files from an old folder to a new one, on
 * real files in a scratch folder. The returned path is the folder to use from then on, so the
 * tests compare both that path and what is on the disk. The folder names differ only in case, so
 * the tests need a case-sensitive file system.
 */
#include "app/DataFolderMove.h"
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>

namespace fs = std::filesystem;

namespace
{
struct Scratch
{
    fs::path root;
    Scratch()
    {
        char tmpl[] = "/tmp/topple-move-XXXXXX";
        root = mkdtemp(tmpl);
    }
    ~Scratch() { fs::remove_all(root); }
};

void Write(const fs::path& file, const std::string& text)
{
    fs::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

std::string Read(const fs::path& file)
{
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), {}};
}

/// An old folder as a game ended mid-session leaves it: the store with its journal files.
fs::path OldFolder(const fs::path& root)
{
    // The old folder lies two levels deep, so a full move has to clear away the outer "Topple" as
    // well.
    fs::path old = root / "Topple" / "Topple";
    // The bytes differ from file to file, so a lost or mixed-up file is noticed.
    for (const char* name : {"prefs.sqlite", "prefs.sqlite-wal", "prefs.sqlite-shm", "analytics.jsonl"})
        Write(old / name, std::string("bytes of ") + name);
    return old;
}

void ExpectOldFolderAt(const fs::path& dir)
{
    for (const char* name : {"prefs.sqlite", "prefs.sqlite-wal", "prefs.sqlite-shm", "analytics.jsonl"})
        EXPECT_EQ(Read(dir / name), std::string("bytes of ") + name) << dir / name;
}

// Stands in for the rename and reports the error of a move between file systems without touching
// anything, which forces the copy.
void FailingRename(const fs::path&, const fs::path&, std::error_code& ec)
{
    ec = std::make_error_code(std::errc::cross_device_link);
}
} // namespace

TEST(DataFolderMove, WhereRenamingFailsTheFolderIsCopiedWholeAndTheOldOneRemoved)
{
    Scratch s;
    fs::path old = OldFolder(s.root);
    fs::create_directories(s.root / "topple"); // an empty new folder is taken over
    EXPECT_EQ(app::MoveDataFolder(old, s.root / "topple", FailingRename), s.root / "topple");
    ExpectOldFolderAt(s.root / "topple");
    EXPECT_FALSE(fs::exists(s.root / "Topple"));
    EXPECT_EQ(std::distance(fs::directory_iterator(s.root), {}), 1) << "no copy left beside";
}

TEST(DataFolderMove, WhenNeitherRenameNorCopyCanBeDoneTheOldFolderStaysInUse)
{
    Scratch s;
    fs::path old = OldFolder(s.root);
    // A plain file cannot hold a folder, so neither way of moving can succeed.
    Write(s.root / "blocked", "a file where the new folder's parent should be");
    EXPECT_EQ(app::MoveDataFolder(old, s.root / "blocked" / "topple"), old);
    ExpectOldFolderAt(old);
}

TEST(DataFolderMove, ANewFolderInUseIsNeverReplaced)
{
    Scratch s;
    fs::path old = OldFolder(s.root);
    // Unlike the empty folder above, this one already holds a store, so both folders must stay as
    // they are.
    Write(s.root / "topple" / "prefs.sqlite", "the new store");
    EXPECT_EQ(app::MoveDataFolder(old, s.root / "topple"), s.root / "topple");
    EXPECT_EQ(Read(s.root / "topple" / "prefs.sqlite"), "the new store");
    ExpectOldFolderAt(old);
}
