/*
 * Maps the exact strings "Effects" and "Music" to an audio group; other JSON reports an error and
 * leaves `out` unchanged.
 */
#include "engine/audio/AudioGroup.h"
#include <nlohmann/json.hpp>

namespace engine
{

void FieldTraits<AudioGroup>::Load(const nlohmann::json& j, AudioGroup& out, BindContext& ctx)
{
    if (j == "Effects")
        out = AudioGroup::Effects;
    else if (j == "Music")
        out = AudioGroup::Music;
    else
        ctx.Error("expected \"Effects\" or \"Music\"");
}

} // namespace engine
