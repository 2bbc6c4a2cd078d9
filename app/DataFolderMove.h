#pragma once
#include <filesystem>
#include <functional>
#include <system_error>

namespace app
{

/// Renames a folder (std::filesystem::rename); a test gives one that fails.
using RenameFolder = std::function<void(const std::filesystem::path& from, const std::filesystem::path& to,
                                        std::error_code& ec)>;

/// Moves the data folder of an older release (`from`) to where the game now keeps it (`to`), once:
/// only when `from` exists and `to` is missing or empty. The folder is renamed whole, so the
/// SQLite store goes with its -wal, -shm and -journal files; where renaming fails (another file
/// system) it is copied beside `to` and renamed into place, and `from` is removed only after. The
/// folder the game should use is returned: `to`, or `from` when neither could be done (nothing is
/// lost, the move is tried again at the next start). An emptied parent of `from` is removed.
std::filesystem::path MoveDataFolder(const std::filesystem::path& from, const std::filesystem::path& to,
                                     const RenameFolder& rename = {});

} // namespace app
