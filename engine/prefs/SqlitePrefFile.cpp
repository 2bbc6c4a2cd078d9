#include "engine/prefs/SqlitePrefFile.h"
#include "engine/core/Threads.h"
#include "engine/prefs/SqliteHelpers.h"
#include <ctime>
#include <filesystem>
#include <set>
#include <sqlite3.h>

namespace engine
{

namespace fs = std::filesystem;

// One row per key; `type` is 'int', 'float' or 'string' and `value` holds an INTEGER, REAL or TEXT
// of that type, so `sqlite3 prefs.sqlite "select * from prefs"` shows the player's progress plainly.
static const char* const kSchema = "CREATE TABLE IF NOT EXISTS prefs("
                                   "key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value"
                                   ") WITHOUT ROWID";

// A write-ahead log needs the checkpointer's thread, and an index in memory shared by its connection
// and the store's. A build without helper threads (the web, whose files are not shared memory when
// mapped) keeps a rollback journal: each commit is in the file itself when it returns.
static const char* const kJournalMode =
    kHelperThreads ? "PRAGMA journal_mode=WAL" : "PRAGMA journal_mode=DELETE";

namespace
{

enum class Verdict
{
    Good,     ///< ready for use
    Unusable, ///< the file is there but is no store of ours: move it aside
    Failed    ///< nothing wrong with the file that we can tell (busy, no room, no folder): leave it be
};

struct Attempt
{
    sqlite3* db = nullptr;
    Verdict verdict = Verdict::Failed;
    std::string reason;
    bool wal = false;
};

bool IsDamage(int rc)
{
    int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

Attempt Fail(Attempt a, Verdict verdict, std::string reason)
{
    sqlite3_close(a.db);
    a.db = nullptr;
    a.verdict = verdict;
    a.reason = OneLine(std::move(reason));
    return a;
}

Attempt FailRc(Attempt a, int rc)
{
    std::string reason = a.db ? sqlite3_errmsg(a.db) : sqlite3_errstr(rc);
    return Fail(std::move(a), IsDamage(rc) ? Verdict::Unusable : Verdict::Failed, reason);
}

/// Checks the `prefs` table: absent in an otherwise empty file (then created), or with our columns.
Attempt CheckSchema(Attempt a)
{
    std::string prefs, others;
    int rc = QueryText(a.db, "SELECT count(*) FROM sqlite_master WHERE type='table' AND name='prefs'", prefs);
    if (rc == SQLITE_OK)
        rc = QueryText(a.db,
                       "SELECT count(*) FROM sqlite_master WHERE type='table' AND name<>'prefs' "
                       "AND name NOT LIKE 'sqlite_%'",
                       others);
    if (rc != SQLITE_OK)
        return FailRc(std::move(a), rc);
    if (prefs == "0")
    {
        if (others != "0")
            return Fail(std::move(a), Verdict::Unusable, "it holds other tables and no prefs table");
        return a;
    }
    sqlite3_stmt* stmt = nullptr;
    rc = sqlite3_prepare_v2(a.db, "SELECT name, pk FROM pragma_table_info('prefs')", -1, &stmt, nullptr);
    if (rc != SQLITE_OK)
        return FailRc(std::move(a), rc);
    std::set<std::string> columns;
    bool keyIsPrimary = false;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW)
    {
        const unsigned char* text = sqlite3_column_text(stmt, 0);
        std::string name = text ? reinterpret_cast<const char*>(text) : "";
        if (name == "key" && sqlite3_column_int(stmt, 1) == 1)
            keyIsPrimary = true;
        columns.insert(name);
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE)
        return FailRc(std::move(a), rc);
    if (columns != std::set<std::string>{"key", "type", "value"} || !keyIsPrimary)
        return Fail(std::move(a), Verdict::Unusable, "its prefs table has other columns");
    return a;
}

/// Opens the file and checks that it is a sound store; creates the table in a new file.
Attempt TryOpen(const std::string& path)
{
    Attempt a;
    std::error_code ec;
    bool existed = fs::exists(path, ec);
    int rc = sqlite3_open_v2(path.c_str(), &a.db,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK)
    {
        Attempt failed = FailRc(std::move(a), rc);
        if (existed && (rc & 0xff) == SQLITE_CANTOPEN)
            failed.verdict = Verdict::Unusable;
        return failed;
    }
    sqlite3_extended_result_codes(a.db, 1);
    // Another copy of the game writing at the same moment: wait for it rather than fail.
    PollForLocks(a.db, kPrefBusyMs);
    if (existed && sqlite3_db_readonly(a.db, "main") == 1)
        return Fail(std::move(a), Verdict::Unusable, "the file is read-only");

    std::string check;
    rc = QueryText(a.db, "PRAGMA quick_check", check);
    if (rc != SQLITE_OK)
        return FailRc(std::move(a), rc);
    if (check != "ok")
        return Fail(std::move(a), Verdict::Unusable, "quick check: " + check);
    a = CheckSchema(std::move(a));
    if (!a.db)
        return a;

    // Small pages for a new file: each write logs a whole page, so this is what a write costs.
    rc = sqlite3_exec(a.db, "PRAGMA page_size=1024", nullptr, nullptr, nullptr);
    std::string mode;
    if (rc == SQLITE_OK)
        rc = QueryText(a.db, kJournalMode, mode);
    // Without helper threads (the web) no other connection or process can reach the file: the
    // connection keeps its lock, so a read no longer looks for a journal and reads the file's header
    // again (on the web three calls into the page's script each, a frame's largest cost on a still
    // menu). The journal's file then stays between writes, its header zeroed.
    if (rc == SQLITE_OK && !kHelperThreads)
        rc = sqlite3_exec(a.db, "PRAGMA locking_mode=EXCLUSIVE", nullptr, nullptr, nullptr);
    // A committed write is in the log before it returns; only a power cut could take the last ones.
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(a.db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(a.db, kSchema, nullptr, nullptr, nullptr);
    // The layout's version, for a later game that changes it.
    std::string version;
    if (rc == SQLITE_OK)
        rc = QueryText(a.db, "PRAGMA user_version", version);
    if (rc == SQLITE_OK && version == "0")
        rc = sqlite3_exec(a.db, "PRAGMA user_version=1", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        return FailRc(std::move(a), rc);
    // Checkpoints stall a write for milliseconds: the store runs them when the player cannot feel it.
    sqlite3_wal_autocheckpoint(a.db, 0);
    a.wal = mode == "wal";
    a.verdict = Verdict::Good;
    return a;
}

std::string TimeStamp()
{
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &local);
    return buf;
}

/// Renames the file and its journal to a free time-stamped name; returns that name ("" on failure).
std::string MoveAside(const std::string& path, std::string& error)
{
    std::string base = path + ".corrupt-" + TimeStamp();
    std::string aside = base;
    std::error_code ec;
    for (int n = 2; fs::exists(aside, ec) || fs::exists(aside + "-wal", ec); ++n)
        aside = base + "-" + std::to_string(n);
    fs::rename(path, aside, ec);
    if (ec)
    {
        error = ec.message();
        return "";
    }
    // The journal belongs with its file: left behind, it would be replayed into the fresh store.
    for (const char* suffix : {"-wal", "-shm"})
        if (fs::exists(path + suffix, ec))
            fs::rename(path + suffix, aside + suffix, ec);
    return aside;
}

} // namespace

PrefFileOpen OpenPrefFile(const std::string& path)
{
    std::error_code ec;
    fs::path folder = fs::path(path).parent_path();
    if (!folder.empty())
        fs::create_directories(folder, ec);

    const std::string memory = "; keeping preferences in memory for this run";
    Attempt first = TryOpen(path);
    if (first.verdict == Verdict::Good)
        return {first.db, first.wal, ""};
    if (first.verdict == Verdict::Failed)
        return {nullptr, false, "prefs: cannot open " + path + " (" + first.reason + ")" + memory};

    std::string error;
    std::string aside = MoveAside(path, error);
    if (aside.empty())
        return {nullptr, false,
                "prefs: " + path + " is unreadable (" + first.reason + ") and could not be moved aside (" +
                    error + ")" + memory};
    std::string what = "prefs: " + path + " was unreadable (" + first.reason + "); moved it to " + aside;
    Attempt fresh = TryOpen(path);
    if (fresh.verdict != Verdict::Good)
        return {nullptr, false, what + " but cannot create a new store (" + fresh.reason + ")" + memory};
    return {fresh.db, fresh.wal, what + " and started an empty store"};
}

} // namespace engine
