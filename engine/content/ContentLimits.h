#pragma once
#include <cstddef>

namespace engine
{

// What one content file, and one build of a scene or template with everything it includes and
// clones, may come to. A file or build past a limit is refused with an error naming the file, so
// that no content can crash the game or hold its start-up. The shipped content needs a small part
// of each (see docs/content.md); the figures are well above it.

/// Bytes of one content file (the largest shipped file: 55 KB).
inline constexpr size_t kMaxContentFileBytes = 4u << 20;
/// Arrays and objects nested inside one another in one file (shipped: 13).
inline constexpr size_t kMaxContentJsonDepth = 64;
/// Bytes of one string or key (shipped: 44).
inline constexpr size_t kMaxContentStringBytes = 16u << 10;
/// Objects nested as children, across the files a build enters (includes, templates).
inline constexpr int kMaxContentObjectDepth = 200;
/// Includes and templates entered inside one another.
inline constexpr size_t kMaxContentNesting = 32;
/// Bytes of the files one build enters, a file counted each time it is entered (Main: 1.2 MB).
inline constexpr size_t kMaxBuildBytes = 16u << 20;
/// Objects and components one build creates (Main: 10239).
inline constexpr size_t kMaxBuildParts = 100000;

} // namespace engine
