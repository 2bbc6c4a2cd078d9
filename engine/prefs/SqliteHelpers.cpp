/*
 * Reads single values, waits out locks and restarts the log on a SQLite connection that the caller
 * keeps owning.
 */
#include "engine/prefs/SqliteHelpers.h"
#include <chrono>
#include <cstdint>
#include <sqlite3.h>
#include <thread>

namespace engine
{

int QueryText(sqlite3* db, const char* sql, std::string& out)
{
    out.clear();
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc != SQLITE_OK)
        return rc;
    rc = sqlite3_step(stmt);
    // No row and a NULL value both succeed with `out` empty, so a caller that needs a value must
    // test for that.
    if (rc == SQLITE_ROW)
    {
        if (const unsigned char* text = sqlite3_column_text(stmt, 0))
            out = reinterpret_cast<const char*>(text);
        rc = SQLITE_OK;
    }
    else if (rc == SQLITE_DONE)
        rc = SQLITE_OK;
    sqlite3_finalize(stmt);
    return rc;
}

void PollForLocks(sqlite3* db, int timeoutMs)
{
    auto poll = [](void* timeout, int count) -> int
    {
        using Clock = std::chrono::steady_clock;
        // A connection waits for one lock at a time, on its own thread.
        thread_local Clock::time_point start;
        // SQLite passes 0 on the first call for a lock, which restarts the clock; with a timeout
        // of 250, polling ends once more than 250 ms have passed.
        if (count == 0)
            start = Clock::now();
        if (Clock::now() - start > std::chrono::milliseconds(reinterpret_cast<intptr_t>(timeout)))
            return 0;
        std::this_thread::sleep_for(std::chrono::microseconds(20));
        return 1;
    };
    // The timeout travels as the pointer's own value, so nothing has to outlive this call.
    sqlite3_busy_handler(db, poll, reinterpret_cast<void*>(static_cast<intptr_t>(timeoutMs)));
}

void StartLogAfresh(sqlite3* db)
{
    std::string version;
    if (QueryText(db, "PRAGMA user_version", version) == SQLITE_OK)
        sqlite3_exec(db, ("PRAGMA user_version=" + version).c_str(), nullptr, nullptr, nullptr);
}

std::string OneLine(std::string text)
{
    for (char& c : text)
        if (c == '\n' || c == '\r')
            c = ' ';
    return text;
}

} // namespace engine
