#include "engine/prefs/SqlitePrefFile.h"
#include "engine/core/Threads.h"
#include "engine/prefs/PrefChecksum.h"
#include "engine/prefs/SqliteHelpers.h"
#include <ctime>
#include <filesystem>
#include <set>
#include <sqlite3.h>
#include <unistd.h>

namespace engine
{

namespace fs = std::filesystem;

// One row per key; `type` is 'int', 'float' or 'string' and `value` holds an INTEGER, REAL or TEXT
// of that type, so `sqlite3 prefs.sqlite "select * from prefs"` shows the player's progress plainly.
// `sum` is prefsum(key, type, value) (PrefChecksum.h). store_state's one row counts the commits, so
// that a file which lost its last ones (a damaged or missing log) is seen to be behind its backup.
static const char* const kSchema = "CREATE TABLE IF NOT EXISTS prefs("
                                   "key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value, sum INTEGER"
                                   ") WITHOUT ROWID;"
                                   "CREATE TABLE IF NOT EXISTS store_state(generation INTEGER NOT NULL);"
                                   "INSERT INTO store_state SELECT 0 WHERE NOT EXISTS (SELECT 1 FROM store_state);";

// The first layout had no `sum` and no store_state: its rows get their sums, in place.
static const char* const kMigrateFrom1 = "ALTER TABLE prefs ADD COLUMN sum INTEGER;"
                                         "UPDATE prefs SET sum = prefsum(key, type, value);";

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
    int version = kPrefLayout;
    bool empty = false; ///< no prefs table yet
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
                       "SELECT count(*) FROM sqlite_master WHERE type='table' AND name NOT IN ('prefs', 'store_state') "
                       "AND name NOT LIKE 'sqlite_%'",
                       others);
    if (rc != SQLITE_OK)
        return FailRc(std::move(a), rc);
    if (prefs == "0")
    {
        if (others != "0")
            return Fail(std::move(a), Verdict::Unusable, "it holds other tables and no prefs table");
        a.empty = true;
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
    bool first = columns == std::set<std::string>{"key", "type", "value"};
    if ((!first && columns != std::set<std::string>{"key", "type", "value", "sum"}) || !keyIsPrimary)
        return Fail(std::move(a), Verdict::Unusable, "its prefs table has other columns");
    std::string state = "1";
    if (!first && QueryText(a.db, "SELECT count(*) FROM store_state", state) != SQLITE_OK)
        return Fail(std::move(a), Verdict::Unusable, "it has sums but no store_state table");
    if (state != "1")
        return Fail(std::move(a), Verdict::Unusable, "its store_state table does not hold one row");
    a.version = first ? 1 : kPrefLayout;
    return a;
}

/// Opens the file read-only and checks that it is a sound store. `alone`: no other process writes
/// it, so that a file without a log is read as it stands, leaving no journal files beside it.
Attempt TryOpenReadOnly(const std::string& path, bool alone)
{
    Attempt a;
    std::error_code ec;
    bool logged = fs::exists(path + "-wal", ec) && fs::file_size(path + "-wal", ec) > 0;
    std::string uri = "file:";
    for (char c : path)
        uri += c == '?' ? "%3f" : c == '#' ? "%23" : c == '%' ? "%25" : std::string(1, c);
    if (alone && !logged)
        uri += "?immutable=1";
    int rc = sqlite3_open_v2(uri.c_str(), &a.db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_URI,
                             nullptr);
    if (rc != SQLITE_OK)
        return FailRc(std::move(a), rc);
    sqlite3_extended_result_codes(a.db, 1);
    PollForLocks(a.db, kPrefBusyMs);
    std::string check;
    rc = QueryText(a.db, "PRAGMA quick_check", check);
    if (rc != SQLITE_OK)
        return FailRc(std::move(a), rc);
    if (check != "ok")
        return Fail(std::move(a), Verdict::Unusable, "quick check: " + check);
    a = CheckSchema(std::move(a));
    if (a.db)
    {
        AddChecksumFunction(a.db);
        a.verdict = Verdict::Good;
    }
    return a;
}

/// Opens the file and checks that it is a sound store; creates the tables in a new file and gives
/// the rows of a file of the first layout their sums.
Attempt TryOpen(const std::string& path)
{
    Attempt a;
    int rc = sqlite3_open_v2(path.c_str(), &a.db,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK)
        return FailRc(std::move(a), rc);
    sqlite3_extended_result_codes(a.db, 1);
    AddChecksumFunction(a.db);
    // Another copy of the game writing at the same moment: wait for it rather than fail.
    PollForLocks(a.db, kPrefBusyMs);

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
    // A new file gets the tables, one of the first layout its sums; a store of today is left as it is
    // (a commit at every start would wait for the disk).
    bool build = a.empty || a.version == 1;
    if (rc == SQLITE_OK && build)
        rc = sqlite3_exec(a.db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK && build && a.version == 1)
        rc = sqlite3_exec(a.db, kMigrateFrom1, nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK && build)
        rc = sqlite3_exec(a.db, kSchema, nullptr, nullptr, nullptr);
    // The layout's version, for a later game that changes it.
    if (rc == SQLITE_OK && build)
        rc = sqlite3_exec(a.db, ("PRAGMA user_version=" + std::to_string(kPrefLayout)).c_str(), nullptr,
                          nullptr, nullptr);
    if (rc == SQLITE_OK && build)
        rc = sqlite3_exec(a.db, "COMMIT", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        return FailRc(std::move(a), rc);
    a.version = kPrefLayout;
    // Checkpoints stall a write for milliseconds: the store runs them when the player cannot feel it.
    sqlite3_wal_autocheckpoint(a.db, 0);
    a.wal = mode == "wal";
    a.verdict = Verdict::Good;
    return a;
}

/// Whether this process may write the store at `path` (the file, when there is one, and its folder,
/// where the journal and the backup go).
bool Writable(const std::string& path, std::string& why)
{
    std::error_code ec;
    fs::path folder = fs::path(path).parent_path();
    if (folder.empty())
        folder = ".";
    if (fs::exists(path, ec) && ::access(path.c_str(), W_OK) != 0)
        why = "the file is read-only";
    else if ((fs::exists(path + "-wal", ec) && ::access((path + "-wal").c_str(), W_OK) != 0) ||
             (fs::exists(path + "-shm", ec) && ::access((path + "-shm").c_str(), W_OK) != 0))
        why = "its log is read-only";
    else if (::access(folder.c_str(), W_OK) != 0)
        why = "its folder is read-only";
    return why.empty();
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

/// The backup at `backup` copied over `path` when it is a sound store; returns how many values it
/// holds (-1 when it could not be used).
int RestoreFromBackup(const std::string& backup, const std::string& path)
{
    std::error_code ec;
    if (!fs::exists(backup, ec))
        return -1;
    Attempt b = TryOpenReadOnly(backup, false);
    if (b.verdict != Verdict::Good)
        return -1;
    std::string count;
    QueryText(b.db, "SELECT count(*) FROM prefs", count);
    // Through SQLite, not a file copy: the backup's latest pages may still be in its own log.
    sqlite3* to = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &to, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                             nullptr);
    sqlite3_backup* copy = rc == SQLITE_OK ? sqlite3_backup_init(to, "main", b.db, "main") : nullptr;
    if (copy)
    {
        rc = sqlite3_backup_step(copy, -1);
        sqlite3_backup_finish(copy);
    }
    sqlite3_close(to);
    sqlite3_close(b.db);
    return copy && rc == SQLITE_DONE ? std::stoi(count.empty() ? "0" : count) : -1;
}

} // namespace

std::string PrefBackupPath(const std::string& path)
{
    return path + ".backup";
}

PrefFileOpen OpenPrefFile(const std::string& path, const std::string& readOnlyWhy)
{
    std::error_code ec;
    fs::path folder = fs::path(path).parent_path();
    if (!folder.empty())
        fs::create_directories(folder, ec);

    const std::string memory = "; keeping preferences in memory for this run";
    std::string why = readOnlyWhy;
    if (why.empty())
        Writable(path, why);
    if (!why.empty())
    {
        // Shown as it is and never moved aside: the player's progress stays where it is.
        if (!fs::exists(path, ec))
            return {nullptr, false, true, "prefs: cannot create " + path + " (" + why + ")" + memory};
        Attempt ro = TryOpenReadOnly(path, readOnlyWhy.empty());
        if (ro.verdict != Verdict::Good)
            return {nullptr, false, true,
                    "prefs: cannot read " + path + " (" + ro.reason + "), which is read-only (" + why + ")" +
                        memory};
        return {ro.db, false, true,
                "prefs: " + path + " is read-only (" + why +
                    "): progress is shown but nothing will be saved this run",
                ro.version};
    }

    Attempt first = TryOpen(path);
    if (first.verdict == Verdict::Good)
        return {first.db, first.wal, false, ""};
    if (first.verdict == Verdict::Failed)
        return {nullptr, false, false, "prefs: cannot open " + path + " (" + first.reason + ")" + memory};

    std::string error;
    std::string aside = MoveAside(path, error);
    if (aside.empty())
        return {nullptr, false, false,
                "prefs: " + path + " is unreadable (" + first.reason + ") and could not be moved aside (" +
                    error + ")" + memory};
    std::string what = "prefs: " + path + " was unreadable (" + first.reason + "); moved it to " + aside;
    int restored = RestoreFromBackup(PrefBackupPath(path), path);
    Attempt fresh = TryOpen(path);
    if (fresh.verdict != Verdict::Good)
        return {nullptr, false, false, what + " but cannot create a new store (" + fresh.reason + ")" + memory};
    if (restored >= 0)
        return {fresh.db, fresh.wal, false,
                what + " and restored its backup (" + std::to_string(restored) + " values)"};
    return {fresh.db, fresh.wal, false, what + " and started an empty store"};
}

} // namespace engine
