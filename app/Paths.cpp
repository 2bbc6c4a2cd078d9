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

std::string DefaultDataDir()
{
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && (xdg[0] == '\0' || xdg[0] != '/'))
        unsetenv("XDG_DATA_HOME");
    char* p = SDL_GetPrefPath("Topple", "Topple");
    if (!p)
        return {};
    std::string dir = p;
    SDL_free(p);
    return dir;
}

} // namespace app
