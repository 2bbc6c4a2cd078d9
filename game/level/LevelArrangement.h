#pragma once
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

namespace game
{

/// A level file's arrangement, as one comparable text: each object of the level (its template, or
/// for an object of its own its component types, or the file it includes) with its position relative
/// to the lowest-left corner of all of them rounded to 0.05, its rotation (0.1 degree) and scale
/// (0.01), sorted. Two levels with the same text are the same layout, shifted or not. The catching
/// body is left out: it is the floor of every main level, where a layout moved along it falls too.
/// `templateRoot` gives a template's own root position, used where an instance gives none.
std::string LevelArrangement(const nlohmann::json& level,
                             const std::function<nlohmann::json(const std::string&)>& templateRoot);

/// Adds the content rule "unique levels": no two levels of the game (every chapter's folder under
/// content/levels/) have the same arrangement. Each pair that does is a fault.
void AddUniqueLevelsCheck();

} // namespace game
