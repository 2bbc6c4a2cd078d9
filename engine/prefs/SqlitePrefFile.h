#pragma once
#include <string>

struct sqlite3;

namespace engine
{

/// The outcome of opening the store file: a connection ready for use (or none), and the one line to
/// log when anything went wrong (empty when all went well).
struct PrefFileOpen
{
    sqlite3* db = nullptr;
    bool wal = false; ///< the journal is a write-ahead log whose checkpoints are ours to run
    std::string logLine;
};

/// Opens the store file at `path`, creating it (and its folder) when missing. A file that is not a
/// store of ours, fails its quick check or cannot be read is moved aside under a time-stamped name
/// (with its journal) and a fresh file takes its place. Never deletes a file.
PrefFileOpen OpenPrefFile(const std::string& path);

} // namespace engine
