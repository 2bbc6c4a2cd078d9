#pragma once
#include "app/Options.h"

namespace app
{

/// Plays the game: headless for --frames N with --headless, else in a window.
/// Returns the process exit status.
int RunGame(const Options& options, const std::string& contentDir, const std::string& dataDir);

} // namespace app
