#pragma once
#include <string>

namespace engine
{

/// Checks a path written in content ("levels/jungle/01.json", a template or sprite name) before it
/// touches the file system: relative, '/'-separated, no empty, "." or ".." parts, no backslash and
/// no control characters. Returns an empty string when it is fine, else what is wrong with it.
std::string CheckContentPath(const std::string& relative);

/// Resolves a checked relative path under the content folder to the real file, following
/// symlinks. Returns false with `why` set when the path is malformed, the file does not exist or
/// it lies outside the content folder once links are followed.
bool ResolveContentPath(const std::string& contentDir, const std::string& relative, std::string& resolved,
                        std::string& why);

} // namespace engine
