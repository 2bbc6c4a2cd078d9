#include "app/Paths.h"
#include <SDL.h>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace app
{

namespace fs = std::filesystem;

static bool HasScenes(const fs::path& dir)
{
    std::error_code ec;
    return fs::is_directory(dir / "scenes", ec);
}

std::string FindContentDir(const std::string& override)
{
    if (!override.empty())
        return HasScenes(override) ? override : std::string();
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec)
    {
        fs::path installed = exe.parent_path().parent_path() / "share" / "topple" / "content";
        if (HasScenes(installed))
            return installed.string();
    }
    if (HasScenes(TOPPLE_SOURCE_CONTENT_DIR))
        return TOPPLE_SOURCE_CONTENT_DIR;
    if (HasScenes(TOPPLE_INSTALL_CONTENT_DIR))
        return TOPPLE_INSTALL_CONTENT_DIR;
    return {};
}

std::string FontFile(const std::string& contentDir)
{
    return contentDir + "/fonts/DejaVuSans.ttf";
}

/// Where SDL keeps the game's per-user data on this platform (created if missing), or empty.
static std::string PrefPath()
{
    char* p = SDL_GetPrefPath("Topple", "Topple");
    if (!p)
        return {};
    std::string dir = p;
    SDL_free(p);
    return dir;
}

#if !defined(_WIN32) && !defined(__APPLE__) && !defined(__ANDROID__) && !defined(__EMSCRIPTEN__)
static bool Absolute(const char* dir)
{
    return dir && dir[0] == '/';
}

// Here SDL follows the XDG rule, $XDG_DATA_HOME/Topple/Topple/, else
// $HOME/.local/share/Topple/Topple/ (the folder players have always had), but takes an empty or
// relative value as it stands: an empty XDG_DATA_HOME would put the store at the root of the file
// system. The rule says to ignore such a value, so SDL is asked with it unset (and it is set back
// for the programs the game starts); without a usable HOME either there is no default folder.
std::string DefaultDataDir()
{
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (Absolute(xdg))
        return PrefPath();
    if (!Absolute(std::getenv("HOME")))
        return {};
    if (!xdg)
        return PrefPath();
    std::string kept = xdg;
    unsetenv("XDG_DATA_HOME");
    std::string dir = PrefPath();
    setenv("XDG_DATA_HOME", kept.c_str(), 1);
    return dir;
}
#else
std::string DefaultDataDir()
{
    return PrefPath();
}
#endif

} // namespace app
