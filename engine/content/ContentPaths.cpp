#include "engine/content/ContentPaths.h"
#include <filesystem>
#include <mutex>
#include <unordered_map>

namespace engine
{

namespace fs = std::filesystem;

std::string CheckContentPath(const std::string& rel)
{
    if (rel.empty())
        return "an empty path";
    if (rel[0] == '/')
        return "an absolute path; paths are relative to the content folder";
    for (unsigned char ch : rel)
    {
        if (ch < 0x20 || ch == 0x7f)
            return "a control character in the path";
        if (ch == '\\')
            return "a backslash in the path; use '/'";
    }
    size_t start = 0;
    while (start <= rel.size())
    {
        size_t end = rel.find('/', start);
        if (end == std::string::npos)
            end = rel.size();
        std::string part = rel.substr(start, end - start);
        if (part.empty())
            return "an empty part in the path";
        if (part == "." || part == "..")
            return "'" + part + "' in the path; paths must stay inside the content folder";
        start = end + 1;
    }
    return {};
}

static bool IsInside(const fs::path& dir, const fs::path& file)
{
    auto d = dir.begin(), f = file.begin();
    for (; d != dir.end(); ++d, ++f)
        if (f == file.end() || *d != *f)
            return false;
    return f != file.end();
}

/// The content folder's real path, found once per folder name: the folder stays put while the game
/// runs, and each look-up of it was a system call per part of its path (on the web each a call
/// into the page's script).
static bool RealFolder(const std::string& dir, fs::path& real)
{
    static std::mutex mutex;
    static std::unordered_map<std::string, fs::path> known;
    std::lock_guard<std::mutex> hold(mutex);
    auto it = known.find(dir);
    if (it == known.end())
    {
        std::error_code ec;
        fs::path found = fs::canonical(dir, ec);
        if (ec)
            return false;
        it = known.emplace(dir, std::move(found)).first;
    }
    real = it->second;
    return true;
}

bool ResolveContentPath(const std::string& contentDir, const std::string& rel, std::string& resolved,
                        std::string& why)
{
    why = CheckContentPath(rel);
    if (!why.empty())
        return false;
    std::error_code ec;
    fs::path root;
    if (!RealFolder(contentDir, root))
    {
        why = "the content folder '" + contentDir + "' does not exist";
        return false;
    }
    // A path of plain parts (CheckContentPath) without a link on the way is already the real one:
    // one status per part instead of resolving every part of the whole path.
    fs::path file = root;
    fs::file_status status;
    bool linked = false;
    for (const fs::path& part : fs::path(rel))
    {
        file /= part;
        status = fs::symlink_status(file, ec);
        if (fs::is_symlink(status))
        {
            linked = true;
            break;
        }
        if (ec || !fs::exists(status))
            break;
    }
    if (linked)
    {
        file = fs::canonical(root / rel, ec);
        status = ec ? fs::file_status{} : fs::status(file, ec);
    }
    if (ec || !fs::is_regular_file(status))
    {
        why = "no file '" + rel + "'";
        return false;
    }
    // A link inside content/ may still point elsewhere; only the real location counts.
    if (!IsInside(root, file))
    {
        why = "'" + rel + "' leads outside the content folder";
        return false;
    }
    resolved = file.string();
    return true;
}

bool ResolveContentFolder(const std::string& contentDir, const std::string& rel, std::string& resolved,
                          std::string& why)
{
    why = CheckContentPath(rel);
    if (!why.empty())
        return false;
    fs::path root;
    if (!RealFolder(contentDir, root))
    {
        why = "the content folder '" + contentDir + "' does not exist";
        return false;
    }
    std::error_code ec;
    fs::path folder = fs::canonical(root / rel, ec);
    if (ec || !fs::is_directory(folder, ec))
    {
        why = "no folder '" + rel + "'";
        return false;
    }
    if (!IsInside(root, folder))
    {
        why = "'" + rel + "' leads outside the content folder";
        return false;
    }
    resolved = folder.string();
    return true;
}

std::string ResolveAssetFile(const std::string& folder, const std::string& name,
                             std::initializer_list<const char*> extensions, std::string& why)
{
    why = CheckContentPath(name);
    if (!why.empty())
        return {};
    for (const char* ext : extensions)
    {
        std::error_code ec;
        // A link that points nowhere or out of the folder still refuses the name.
        if (!fs::exists(fs::symlink_status(fs::path(folder) / (name + ext), ec)))
            continue;
        std::string resolved;
        if (ResolveContentPath(folder, name + ext, resolved, why))
            return resolved;
        return {};
    }
    why = "no file '" + name + "' in " + folder;
    return {};
}

} // namespace engine
