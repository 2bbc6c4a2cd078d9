#include "engine/audio/AudioClip.h"
#include <filesystem>

namespace engine
{

std::string FindClipFile(const std::string& directory, const std::string& name)
{
    if (name.empty())
        return "";
    for (const char* ext : {".ogg", ".wav"})
    {
        std::filesystem::path p = std::filesystem::path(directory) / (name + ext);
        std::error_code ec;
        if (std::filesystem::is_regular_file(p, ec))
            return p.string();
    }
    return "";
}

void FieldTraits<ClipRef>::Load(const nlohmann::json& j, ClipRef& out, BindContext& ctx)
{
    if (j.is_null())
    {
        out = {};
        return;
    }
    if (!j.is_string())
        return ctx.Error("expected a clip name or null");
    std::string name = j.get<std::string>();
    if (!ctx.AssetExists("clip", name))
        return ctx.Error("no audio clip named '" + name + "'");
    out.name = name;
}

} // namespace engine
