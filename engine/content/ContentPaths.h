#pragma once
#include <initializer_list>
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

/// As ResolveContentPath, for a folder.
bool ResolveContentFolder(const std::string& contentDir, const std::string& relative, std::string& resolved,
                          std::string& why);

/// The file of the asset `name` in `folder` (content/sprites, content/audio, ...): the first of
/// `extensions` that exists. Empty with `why` set when there is none, or when the name or a link
/// leads outside the folder (canonical paths are compared), which refuses the name.
std::string ResolveAssetFile(const std::string& folder, const std::string& name,
                             std::initializer_list<const char*> extensions, std::string& why);

} // namespace engine
