#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <unordered_map>

namespace engine
{

/// One content file as read: its JSON, or why it could not be had.
struct ContentFile
{
    bool found = false;  ///< the file exists inside the content folder
    bool parsed = false; ///< and holds valid JSON
    nlohmann::json json;
    size_t bytes = 0;  ///< the file's length, when read
    std::string error; ///< when not parsed: "no file ...", "bad JSON: ... at line L, column C ..." or
                       ///< what limit of ContentLimits.h the file passes
};

/// The content folder: every file is read and parsed once, then served from memory; asset look-ups
/// are cached the same way.
class ContentFiles
{
public:
    explicit ContentFiles(std::string contentDir);
    const std::string& GetDir() const { return m_dir; }

    /// The file at a path relative to the content folder (see CheckContentPath). The reference stays
    /// valid as long as this object.
    const ContentFile& Read(const std::string& relative);

    /// Whether an asset of the kind exists: "template" (templates/<name>.json), "sprite"
    /// (sprites/<name>.svg or .png), "clip" (audio/<name>.ogg or .wav), "font" (fonts/<name>.ttf or
    /// .otf). Unknown kinds do not exist.
    bool AssetExists(const std::string& kind, const std::string& name);

    /// Drops the parsed files outside a folder (they are read again when next asked for); references
    /// to them become invalid. Asset look-ups stay cached.
    void ForgetAllBut(const std::string& folder);

private:
    bool Exists(const std::string& relative);
    std::string m_dir;
    std::unordered_map<std::string, std::unique_ptr<ContentFile>> m_files;
    std::unordered_map<std::string, bool> m_assets;
};

} // namespace engine
