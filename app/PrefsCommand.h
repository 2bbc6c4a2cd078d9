#pragma once
#include "app/Options.h"

namespace app
{

/// `topple prefs list|get KEY|set KEY VALUE|clear` on the store of the data folder.
/// Returns the process exit status (0 ok, 2 bad use, 1 failure).
int RunPrefsCommand(const Options& options, const std::string& dataDir);

} // namespace app
