#include "engine/content/ContentFiles.h"
#include "engine/content/ContentJson.h"
#include "engine/content/ContentLimits.h"
#include "engine/content/ContentPaths.h"
#include <filesystem>
#include <fstream>

namespace engine
{

ContentFiles::ContentFiles(std::string contentDir) : m_dir(std::move(contentDir)) {}

static void ParseInto(const std::string& path, ContentFile& file)
{
    std::error_code ec;
    uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec)
    {
        file.error = "cannot read the file";
        return;
    }
    if (size > kMaxContentFileBytes)
    {
        file.error = "the file has " + std::to_string(size) + " bytes; a content file may have at most " +
                     std::to_string(kMaxContentFileBytes);
        return;
    }
    std::ifstream in(path, std::ios::binary);
    std::string text(static_cast<size_t>(size), '\0');
    if (!in || !in.read(text.data(), static_cast<std::streamsize>(size)))
    {
        file.error = "cannot read the file";
        return;
    }
    file.bytes = text.size();
    // Designers may leave // and /* */ comments in content files.
    file.parsed = ParseContentJson(text, file.json, file.error);
}

const ContentFile& ContentFiles::Read(const std::string& relative)
{
    auto it = m_files.find(relative);
    if (it != m_files.end())
        return *it->second;
    auto file = std::make_unique<ContentFile>();
    std::string resolved, why;
    if (ResolveContentPath(m_dir, relative, resolved, why))
    {
        file->found = true;
        ParseInto(resolved, *file);
    }
    else
        file->error = why;
    return *m_files.emplace(relative, std::move(file)).first->second;
}

bool ContentFiles::Exists(const std::string& relative)
{
    std::string resolved, why;
    return ResolveContentPath(m_dir, relative, resolved, why);
}

bool ContentFiles::AssetExists(const std::string& kind, const std::string& name)
{
    std::string key = kind + ":" + name;
    auto it = m_assets.find(key);
    if (it != m_assets.end())
        return it->second;
    bool found = false;
    std::string why;
    // Sprites, clips and fonts are found as the game finds them at run time, inside their folder.
    if (kind == "template")
        found = CheckContentPath(name).empty() && Exists("templates/" + name + ".json");
    else if (kind == "sprite")
        found = !ResolveAssetFile(m_dir + "/sprites", name, {".svg", ".png"}, why).empty();
    else if (kind == "clip")
        found = !ResolveAssetFile(m_dir + "/audio", name, {".ogg", ".wav"}, why).empty();
    else if (kind == "font")
        found = !ResolveAssetFile(m_dir + "/fonts", name, {".ttf", ".otf"}, why).empty();
    m_assets.emplace(key, found);
    return found;
}

void ContentFiles::ForgetAllBut(const std::string& folder)
{
    std::erase_if(m_files, [&](const auto& file) { return file.first.rfind(folder + "/", 0) != 0; });
}

} // namespace engine
