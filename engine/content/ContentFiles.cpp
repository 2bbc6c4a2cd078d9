#include "engine/content/ContentFiles.h"
#include "engine/content/ContentPaths.h"
#include <algorithm>
#include <fstream>

namespace engine
{

ContentFiles::ContentFiles(std::string contentDir) : m_dir(std::move(contentDir)) {}

static void ParseInto(const std::string& path, ContentFile& file)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
    {
        file.error = "cannot read the file";
        return;
    }
    // Read whole at once: copying the stream's buffer goes a character at a time in libc++ (the
    // web's), a tenth of the start-up's file reading there.
    in.seekg(0, std::ios::end);
    std::streamoff size = in.tellg();
    in.seekg(0);
    std::string text(static_cast<size_t>(std::max<std::streamoff>(size, 0)), '\0');
    if (size < 0 || !in.read(text.data(), static_cast<std::streamsize>(text.size())))
    {
        file.error = "cannot read the file";
        return;
    }
    try
    {
        // Designers may leave // and /* */ comments in content files.
        file.json = nlohmann::json::parse(text, nullptr, true, true);
        file.parsed = true;
    }
    catch (const nlohmann::json::parse_error& e)
    {
        // The library's message already names line and column; drop its internal tag.
        std::string what = e.what();
        size_t tag = what.find("] ");
        file.error = "bad JSON: " + (tag == std::string::npos ? what : what.substr(tag + 2));
    }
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
    if (CheckContentPath(name).empty())
    {
        if (kind == "template")
            found = Exists("templates/" + name + ".json");
        else if (kind == "sprite")
            found = Exists("sprites/" + name + ".svg") || Exists("sprites/" + name + ".png");
        else if (kind == "clip")
            found = Exists("audio/" + name + ".ogg") || Exists("audio/" + name + ".wav");
        else if (kind == "font")
            found = Exists("fonts/" + name + ".ttf") || Exists("fonts/" + name + ".otf");
    }
    m_assets.emplace(key, found);
    return found;
}

void ContentFiles::ForgetAllBut(const std::string& folder)
{
    std::erase_if(m_files, [&](const auto& file) { return file.first.rfind(folder + "/", 0) != 0; });
}

} // namespace engine
