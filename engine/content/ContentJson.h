#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{

/// The files a content file names, noted while it is parsed: the string values of every "include",
/// "includeFolder" and "template" key of an object, at any depth, in the order they are read.
struct ContentNames
{
    std::vector<std::string> includes;
    std::vector<std::string> folders;
    std::vector<std::string> templates;
};

/// Parses the text of a content file: JSON with // and /* */ comments, nested at most
/// kMaxContentJsonDepth deep, strings and keys at most kMaxContentStringBytes long, integers within
/// 32 bits and every other number within a float's range. False with `error` set ("bad JSON: ...
/// at line L, column C ...") otherwise; never throws for anything the text holds. `names`, when
/// given, gets what the text names (complete only when the parse succeeds).
bool ParseContentJson(std::string_view text, nlohmann::json& out, std::string& error,
                      ContentNames* names = nullptr);

} // namespace engine
