#include "app/DataFolderMove.h"
#include <unistd.h>

namespace app
{

namespace fs = std::filesystem;

static bool MissingOrEmpty(const fs::path& dir)
{
    std::error_code ec;
    if (!fs::exists(dir, ec))
        return !ec;
    return fs::is_directory(dir, ec) && fs::is_empty(dir, ec) && !ec;
}

/// Copies `from` beside `to` and renames the copy into place, so that `to` never holds half.
static bool CopyIntoPlace(const fs::path& from, const fs::path& to)
{
    fs::path part = to;
    part += ".part-" + std::to_string(getpid());
    std::error_code ec;
    fs::remove_all(part, ec);
    fs::copy(from, part, fs::copy_options::recursive | fs::copy_options::copy_symlinks, ec);
    if (!ec)
    {
        fs::remove(to, ec); // empty, or missing
        ec.clear();
        fs::rename(part, to, ec);
    }
    if (ec)
    {
        fs::remove_all(part, ec);
        return false;
    }
    return true;
}

fs::path MoveDataFolder(const fs::path& from, const fs::path& to, const RenameFolder& rename)
{
    std::error_code ec;
    if (!fs::is_directory(from, ec) || !MissingOrEmpty(to))
        return to;
    fs::create_directories(to.parent_path(), ec);
    ec.clear();
    if (rename)
        rename(from, to, ec);
    else
        fs::rename(from, to, ec); // onto an empty folder too
    if (ec)
    {
        if (!CopyIntoPlace(from, to))
            return from;
        fs::remove_all(from, ec);
    }
    fs::remove(from.parent_path(), ec); // only when empty
    return to;
}

} // namespace app
