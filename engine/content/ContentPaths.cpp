#include "engine/content/ContentPaths.h"
#include <filesystem>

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

bool ResolveContentPath(const std::string& contentDir, const std::string& rel, std::string& resolved,
                        std::string& why)
{
    why = CheckContentPath(rel);
    if (!why.empty())
        return false;
    std::error_code ec;
    fs::path root = fs::canonical(contentDir, ec);
    if (ec)
    {
        why = "the content folder '" + contentDir + "' does not exist";
        return false;
    }
    fs::path file = fs::canonical(root / rel, ec);
    if (ec || !fs::is_regular_file(file, ec))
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
