#pragma once
#include "engine/core/TypeRegistry.h"
#include <string>

namespace engine
{

/// A sound clip named by its asset name: the file <clip folder>/<name>.ogg (or .wav).
/// In content a clip is its name as a string, or null for none.
struct ClipRef
{
    std::string name;
    /// True when a clip is named.
    bool IsSet() const { return !name.empty(); }
    bool operator==(const ClipRef&) const = default;
};

/// The file of the clip `name` in `directory` (.ogg first, then .wav), or "" with one log line when
/// neither exists or the name or a link leads outside the folder.
std::string FindClipFile(const std::string& directory, const std::string& name);

template <> struct FieldTraits<ClipRef>
{
    /// Reads a clip name (the clip must exist) or null.
    static void Load(const nlohmann::json& j, ClipRef& out, BindContext& ctx);
};

} // namespace engine
