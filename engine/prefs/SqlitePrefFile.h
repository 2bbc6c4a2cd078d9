#pragma once
#include <string>

struct sqlite3;

namespace engine
{

/// The outcome of opening the store file: a connection ready for use (or none), and the one line to
/// log when anything went wrong (empty when all went well).
/// The layout of the store file that this game writes (PRAGMA user_version).
constexpr int kPrefLayout = 2;

struct PrefFileOpen
{
    sqlite3* db = nullptr;
    bool wal = false;      ///< the journal is a write-ahead log whose checkpoints are ours to run
    bool readOnly = false; ///< opened read-only: the file or folder is, or another copy holds it
    std::string logLine;
    int version = kPrefLayout; ///< a read-only file of the first layout has no sums
};

/// Opens the store file at `path`, creating it (and its folder) when missing. A file that is not a
/// store of ours, fails its quick check or cannot be read is moved aside under a time-stamped name
/// (with its journal) and its backup (PrefBackupPath), when sound, takes its place, else a fresh
/// file. A read-only file or folder, or a non-empty `readOnlyWhy`, opens the file read-only and
/// never moves it. A file of the first layout gets its sums in place. Never deletes a file.
PrefFileOpen OpenPrefFile(const std::string& path, const std::string& readOnlyWhy = "");

/// Where the backup copy of the store at `path` is kept.
std::string PrefBackupPath(const std::string& path);

} // namespace engine
