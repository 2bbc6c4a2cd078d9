#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace engine
{

/// Parses the text of a content file: JSON with // and /* */ comments, nested at most
/// kMaxContentJsonDepth deep, strings and keys at most kMaxContentStringBytes long, integers within
/// 32 bits and every other number within a float's range. False with `error` set ("bad JSON: ...
/// at line L, column C ...") otherwise; never throws for anything the text holds.
bool ParseContentJson(std::string_view text, nlohmann::json& out, std::string& error);

} // namespace engine
