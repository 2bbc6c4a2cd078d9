#include "app/Paths.h"
#include "app/DataFolderMove.h"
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
        fs::path installed = (exe.parent_path() / TOPPLE_CONTENT_FROM_BINDIR).lexically_normal();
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

#if !defined(_WIN32) && !defined(__APPLE__) && !defined(__ANDROID__) && !defined(__EMSCRIPTEN__)
static bool Absolute(const char* dir)
{
    return dir && dir[0] == '/';
}

// The XDG rule: $XDG_DATA_HOME/topple/, else $HOME/.local/share/topple/; an empty or relative
// XDG_DATA_HOME is ignored (it would put the store at the root of the file system or wherever the
// game was started), and without a usable HOME either there is no default folder. Older releases
// kept the store where SDL_GetPrefPath("Topple", "Topple") says, .../Topple/Topple/: it is moved
// here once.
std::string DefaultDataDir()
{
    fs::path base;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); Absolute(xdg))
        base = xdg;
    else if (const char* home = std::getenv("HOME"); Absolute(home))
        base = fs::path(home) / ".local" / "share";
    else
        return {};
    fs::path dir = MoveDataFolder(base / "Topple" / "Topple", base / "topple");
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec)
        return {};
    return (dir / "").string();
}

std::string DefaultSpriteCacheDir()
{
    fs::path base;
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); Absolute(xdg))
        base = xdg;
    else if (const char* home = std::getenv("HOME"); Absolute(home))
        base = fs::path(home) / ".cache";
    else
        return {};
    return (base / "topple" / "sprites").string();
}
#else
std::string DefaultSpriteCacheDir()
{
    return {};
}

/// Where SDL keeps the game's per-user data on this platform (created if missing), or empty.
std::string DefaultDataDir()
{
    char* p = SDL_GetPrefPath("Topple", "Topple");
    if (!p)
        return {};
    std::string dir = p;
    SDL_free(p);
    return dir;
}
#endif

} // namespace app
