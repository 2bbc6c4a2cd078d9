#pragma once
#include <string>

namespace app
{

/// The content folder: `override` when given, else the installed share/topple/content beside the
/// binary, else the source tree the binary was built from. Empty when none has a scenes/ folder.
std::string FindContentDir(const std::string& override);

/// The font the game draws its texts with: DejaVu Sans, shipped in the content folder (copied
/// there from the system's font package when the build is configured).
std::string FontFile(const std::string& contentDir);

/// The per-user data folder (created if missing); empty when there is none. On Linux and the
/// other desktops of the XDG rule $XDG_DATA_HOME/topple/, else ~/.local/share/topple/ (an empty or
/// relative XDG_DATA_HOME is ignored, and without it a HOME that is not absolute gives none, so
/// that the store never lands at the root of the file system); the folder of older releases,
/// .../Topple/Topple/, is moved there once (MoveDataFolder). Elsewhere where SDL_GetPrefPath says.
std::string DefaultDataDir();
/// Where rasterised sprites are kept between runs: on Linux $XDG_CACHE_HOME/topple/sprites/, else
/// ~/.cache/topple/sprites/ (the XDG rule, as for the data folder); empty elsewhere (not kept).
std::string DefaultSpriteCacheDir();

} // namespace app
