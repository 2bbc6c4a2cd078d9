#pragma once
#include "engine/content/ContentJson.h"
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine
{

/// One content file as read: its JSON, or why it could not be had.
struct ContentFile
{
    bool found = false;  ///< the file exists inside the content folder
    bool parsed = false; ///< and holds valid JSON
    nlohmann::json json;
    ContentNames names; ///< the files `json` includes or instantiates, noted by the parse
    size_t bytes = 0;  ///< the file's length, when read
    std::string error; ///< when not parsed: "no file ...", "bad JSON: ... at line L, column C ..." or
                       ///< what limit of ContentLimits.h the file passes
    /// The file's "format" (the version of the content format it is written in), taken out of
    /// `json`; null when the file gives none.
    nlohmann::json format;
};

/// The content format this game reads: every file says `"format": 1` (docs/content.md).
inline constexpr int kContentFormat = 1;

/// Names in the order a designer numbers files: runs of digits compare as numbers ("9" before
/// "10", "07" and "7" by their text after that), everything else character by character.
bool NumberOrderLess(const std::string& a, const std::string& b);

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

    /// The `.json` files directly in a folder relative to the content folder ("levels/jungle"), as
    /// paths relative to the content folder, in number order ("2.json" before "10.json"; see
    /// NumberOrderLess). False with `why` set when the path is malformed, there is no such folder or
    /// it lies outside the content folder. Cached like the files.
    bool ListFolder(const std::string& relative, std::vector<std::string>& files, std::string& why);

    /// Drops the parsed files outside a folder (they are read again when next asked for); references
    /// to them become invalid. Asset look-ups stay cached.
    void ForgetAllBut(const std::string& folder);

private:
    bool Exists(const std::string& relative);
    std::string m_dir;
    std::unordered_map<std::string, std::unique_ptr<ContentFile>> m_files;
    std::unordered_map<std::string, bool> m_assets;
    struct Listing
    {
        bool ok = false;
        std::vector<std::string> files;
        std::string why;
    };
    std::unordered_map<std::string, Listing> m_folders;
};

} // namespace engine
