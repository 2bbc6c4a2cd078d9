#include "app/Paths.h"
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

TEST(Paths, AnEmptyOrRelativeXdgDataHomeIsIgnored)
{
    char tmpl[] = "/tmp/topple-home-XXXXXX";
    std::string home = mkdtemp(tmpl);
    std::string oldHome = std::getenv("HOME") ? std::getenv("HOME") : "";
    setenv("HOME", home.c_str(), 1);
    for (const char* xdg : {"", "relative/dir"})
    {
        setenv("XDG_DATA_HOME", xdg, 1);
        std::string dir = app::DefaultDataDir();
        EXPECT_EQ(dir.rfind(home + "/.local/share/", 0), 0u) << "'" << xdg << "' gave " << dir;
        EXPECT_TRUE(fs::is_directory(dir));
    }
    setenv("XDG_DATA_HOME", (home + "/xdg").c_str(), 1);
    EXPECT_EQ(app::DefaultDataDir().rfind(home + "/xdg/", 0), 0u);
    unsetenv("XDG_DATA_HOME");
    setenv("HOME", oldHome.c_str(), 1);
    fs::remove_all(home);
}

TEST(Paths, ContentIsFoundWithoutBeingTold)
{
    std::string dir = app::FindContentDir("");
    ASSERT_FALSE(dir.empty());
    EXPECT_TRUE(fs::exists(fs::path(dir) / "scenes" / "Main.json"));
    EXPECT_TRUE(app::FindContentDir("/nonexistent/place").empty());
}

TEST(Paths, TheFontShipsInTheContentFolderWithItsLicence)
{
    std::string content = app::FindContentDir("");
    std::string font = app::FontFile(content);
    EXPECT_EQ(font.rfind(content + "/fonts/", 0), 0u) << font;
    EXPECT_GT(fs::file_size(font), 100000u) << font;
    EXPECT_TRUE(fs::is_regular_file(fs::path(font).parent_path() / "LICENSE-DejaVu.txt"));
}
