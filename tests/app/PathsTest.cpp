#include "app/Paths.h"
#include <SDL.h>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace
{
/// HOME set to a fresh folder for the test's duration, XDG_DATA_HOME unset; both put back after.
struct HomeForTest
{
    std::string home, oldHome, oldXdg;
    bool hadHome, hadXdg;
    HomeForTest()
    {
        char tmpl[] = "/tmp/topple-home-XXXXXX";
        home = mkdtemp(tmpl);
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

std::string SdlPrefPath()
{
    char* p = SDL_GetPrefPath("Topple", "Topple");
    std::string dir = p ? p : "";
    SDL_free(p);
    return dir;
}
} // namespace

TEST(Paths, TheStoreGoesWhereSdlSaysAndKeepsItsLinuxFolder)
{
    HomeForTest t;
    EXPECT_EQ(app::DefaultDataDir(), t.home + "/.local/share/Topple/Topple/");
    EXPECT_EQ(app::DefaultDataDir(), SdlPrefPath());
    setenv("XDG_DATA_HOME", (t.home + "/xdg").c_str(), 1);
    EXPECT_EQ(app::DefaultDataDir(), t.home + "/xdg/Topple/Topple/");
    EXPECT_EQ(app::DefaultDataDir(), SdlPrefPath());
    EXPECT_TRUE(fs::is_directory(t.home + "/xdg/Topple/Topple"));
}

TEST(Paths, AnEmptyOrRelativeXdgDataHomeIsIgnoredAndKept)
{
    HomeForTest t;
    for (const char* xdg : {"", "relative/dir"})
    {
        setenv("XDG_DATA_HOME", xdg, 1);
        std::string dir = app::DefaultDataDir();
        EXPECT_EQ(dir, t.home + "/.local/share/Topple/Topple/") << "'" << xdg << "'";
        EXPECT_TRUE(fs::is_directory(dir));
        ASSERT_NE(std::getenv("XDG_DATA_HOME"), nullptr) << "programs the game starts see it as it was";
        EXPECT_STREQ(std::getenv("XDG_DATA_HOME"), xdg);
    }
}

TEST(Paths, WithoutAnAbsoluteHomeThereIsNoDefaultFolder)
{
    HomeForTest t;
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
    EXPECT_FALSE(fs::exists("/.local/share/Topple"));
    EXPECT_FALSE(fs::exists("/Topple"));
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
    EXPECT_GT(fs::file_size(font), 20000u) << font;
    EXPECT_TRUE(fs::is_regular_file(fs::path(font).parent_path() / "LICENSE-DejaVu.txt"));
}
