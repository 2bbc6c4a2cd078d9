#pragma once
#include "engine/prefs/PrefStore.h"
#include <optional>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace engine
{

/// How long a write waits for another copy of the game that is writing the same file.
constexpr int kPrefBusyMs = 250;

/// Runs `sql` and puts the first column of its first row in `out` ("" when there is none).
/// Returns the SQLite result code.
int QueryText(sqlite3* db, const char* sql, std::string& out);

/// Makes `db` wait for a lock held by another connection in short polls, for up to `timeoutMs`: the
/// stock handler sleeps in steps of milliseconds, far longer than the locks we wait for.
void PollForLocks(sqlite3* db, int timeoutMs);

/// Rewrites the file's header page unchanged. Right after a checkpoint that copied back the whole
/// log, this makes the log start over now, on this connection, rather than in the next write, which
/// would then wait for the new log header to reach the disk.
void StartLogAfresh(sqlite3* db);

/// The value of a row, if its stored value fits its declared type.
std::optional<PrefValue> DecodeRow(sqlite3_stmt* stmt, int typeColumn, int valueColumn);

/// `text` with line breaks turned into spaces, so that a message stays one log line.
std::string OneLine(std::string text);

} // namespace engine
