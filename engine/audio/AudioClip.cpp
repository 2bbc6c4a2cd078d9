#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/content/ContentPaths.h"
#include "engine/core/Log.h"
#include "engine/core/SceneServices.h"
#include <nlohmann/json.hpp>

namespace engine
{

std::string FindClipFile(const std::string& directory, const std::string& name)
{
    if (name.empty())
        return "";
    std::string why;
    std::string file = ResolveAssetFile(directory, name, {".ogg", ".wav"}, why);
    // A name or link that leads out of the folder is refused, whatever the content check said.
    if (file.empty())
        Log::Line(why.find("no file") == 0 ? "audio: no clip file for '" + name + "' in " + directory
                                           : "audio: clip '" + name + "' refused: " + why);
    return file;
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
    // What a running game's content names it may play: decoded ahead.
    if (const SceneServices* services = ctx.Services(); services && services->audio)
        services->audio->PrepareClip(name);
}

} // namespace engine
