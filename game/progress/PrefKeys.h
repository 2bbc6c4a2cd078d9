#pragma once
#include <optional>
#include <string>

namespace game
{

/// The type each key of the game's progress store holds.
enum class PrefType
{
    Int,
    Float,
    String
};

/// The type of a game key (numbered keys such as "Stars12" included), or none for a key the game
/// does not use.
std::optional<PrefType> GameKeyType(const std::string& key);

} // namespace game
