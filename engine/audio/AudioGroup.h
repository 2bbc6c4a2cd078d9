#pragma once
#include "engine/core/TypeRegistry.h"

namespace engine
{

/// Which of the player's two volumes a source follows: the effects' or the music's.
enum class AudioGroup
{
    Effects,
    Music
};
constexpr int kAudioGroups = 2;

/// Content: "Effects" or "Music".
template <> struct FieldTraits<AudioGroup>
{
    static void Load(const nlohmann::json& j, AudioGroup& out, BindContext& ctx);
};

} // namespace engine
