/*
 * Keeps preferences as rows of an SQLite table and serves reads and writes through statements
 * prepared once at opening. Opening picks the file, takes ownership of the connection and lock,
 * prepares the statements and then asks for a first checkpoint; without a usable file it hands out
 * a memory store instead. Writes bind their values and pass through Change, which runs them inside
 * Batch, so that observers hear of a write only after its transaction has committed. Reads check
 * the row's sum and turn to Restore when it fails. In log mode, commits report the log's length to
 * a checkpointer thread.
 */
#include "engine/prefs/SqlitePrefStore.h"
#include "engine/core/Log.h"
#include "engine/prefs/MemoryPrefStore.h"
#include "engine/prefs/SqliteHelpers.h"
#include "engine/prefs/SqlitePrefFile.h"
#include "engine/prefs/StoreLock.h"
#include "engine/prefs/WalCheckpointer.h"
#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <filesystem>
#include <sqlite3.h>
#include <string_view>

namespace engine
{

namespace
{

// Indexed by the variant's active alternative, so the names must stand in the order in which
// PrefValue lists its types. They are also the strings DecodeRow compares with.
const char* TypeName(const PrefValue& value)
{
    static const char* const names[] = {"int", "float", "string"};
    return names[value.index()];
}

} // namespace

// Takes a row only when its type name and its SQLite storage class agree; anything else, a NULL
// value included, gives nullopt, which callers treat as a missing key.
std::optional<PrefValue> DecodeRow(sqlite3_stmt* stmt, int typeColumn, int valueColumn)
{
    const unsigned char* typeText = sqlite3_column_text(stmt, typeColumn);
    if (!typeText)
        return std::nullopt;
    std::string_view type(reinterpret_cast<const char*>(typeText));
    // Asked before any value is fetched: fetching a column as another type may convert it, and its
    // storage class then no longer tells what the file holds.
    int storage = sqlite3_column_type(stmt, valueColumn);
    if (type == "int" && storage == SQLITE_INTEGER)
    {
        sqlite3_int64 v = sqlite3_column_int64(stmt, valueColumn);
        // Clamped in 64 bits before the cast: a stored 3000000000 reads as 2147483647 rather than
        // wrapping to a negative number.
        return PrefValue(static_cast<int>(v < INT_MIN ? INT_MIN : v > INT_MAX ? INT_MAX : v));
    }
    // An INTEGER is accepted too, since SQLite may hand back a whole number as one.
    if (type == "float" && (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER))
    {
        double v = sqlite3_column_double(stmt, valueColumn);
        // A finite double beyond float's range, such as 1e300, becomes FLT_MAX, because casting it
        // directly would be undefined. Infinities skip the clamp and survive the cast.
        if (std::isfinite(v) && std::fabs(v) > FLT_MAX)
            v = v < 0 ? -FLT_MAX : FLT_MAX;
        return PrefValue(static_cast<float>(v));
    }
    if (type == "string" && storage == SQLITE_TEXT)
    {
        const char* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, valueColumn));
        if (!text)
            return std::nullopt;
        // The length is asked after the text, so it counts the bytes of the form just fetched.
        // Using it keeps any zero bytes inside the string.
        return PrefValue(std::string(text, static_cast<size_t>(sqlite3_column_bytes(stmt, valueColumn))));
    }
    return std::nullopt;
}

namespace
{

// SQLITE_STATIC makes SQLite keep the pointer instead of a copy: `key` must stay alive and
// unchanged until the statement has run and its bindings are cleared, which callers do before they
// return.
void BindKey(sqlite3_stmt* stmt, const std::string& key)
{
    sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
}

// A value of another type counts like a missing one: asking for an int where a float is stored
// gives 0, with no conversion.
template <class T> T ValueOr(const std::optional<PrefValue>& value)
{
    if (value)
        if (const T* v = std::get_if<T>(&*value))
            return *v;
    return T{};
}

} // namespace

std::unique_ptr<IPrefStore> SqlitePrefStore::Open(const std::string& path, int lockWaitMs)
{
    std::error_code ec;
    std::filesystem::path folder = std::filesystem::path(path).parent_path();
    // A bare file name has no parent folder to create. The error code overload keeps a failure
    // here from throwing, and opening goes on regardless.
    if (!folder.empty())
        std::filesystem::create_directories(folder, ec);
    return OpenWithLock(path, std::make_unique<StoreLock>(path + ".lock", lockWaitMs));
}

std::unique_ptr<IPrefStore> SqlitePrefStore::OpenWithLock(const std::string& path, std::unique_ptr<StoreLock> lock)
{
    PrefFileOpen file = OpenPrefFile(path, lock->Held() ? "" : lock->Why());
    if (!file.logLine.empty())
        Log::Line(file.logLine);
    if (!file.db)
        return std::make_unique<MemoryPrefStore>(false);
    // The constructor is private, so make_unique cannot reach it. From here on the store owns the
    // connection, and an early return closes it through the destructor.
    std::unique_ptr<SqlitePrefStore> store(
        new SqlitePrefStore(file.db, path, file.wal, file.readOnly, file.version));
    // As a member, the lock is released only after the destructor's body has closed the database,
    // so no other process gets the lock while this one is still writing.
    store->m_lock = std::move(lock);
    if (!store->Prepare())
    {
        // The message belongs to the connection, so it must be read before the return destroys the
        // store.
        Log::Line(OneLine("prefs: cannot use " + path + " (" + sqlite3_errmsg(file.db) +
                          "); keeping preferences in memory for this run"));
        return std::make_unique<MemoryPrefStore>(false);
    }
    if (!store->m_readOnly)
        store->CheckAgainstBackup();
    // The journal left by the last run is copied back, and the log started afresh (which waits for
    // the disk), on the checkpointer's thread: neither start-up nor the first write waits for it.
    if (store->m_checkpointer)
        store->m_checkpointer->Request();
    return store;
}

std::unique_ptr<IPrefStore> OpenSqlitePrefStore(const std::string& path, int lockWaitMs)
{
    return SqlitePrefStore::Open(path, lockWaitMs);
}

SqlitePrefStore::SqlitePrefStore(sqlite3* db, const std::string& path, bool wal, bool readOnly, int version)
    : m_db(db), m_path(path), m_readOnly(readOnly), m_checked(version >= kPrefLayout)
{
    // Without a write-ahead log m_checkpointer stays null, which is why the other methods test it
    // before use.
    if (!wal)
        return;
    const char* file = sqlite3_db_filename(db, "main");
    m_checkpointer = std::make_unique<WalCheckpointer>(file && *file ? file : path);
    // Takes the place of SQLite's automatic checkpoint, which uses the same hook, so commits no
    // longer copy the log back on the main thread. The checkpointer must exist by now, as OnCommit
    // uses it unchecked.
    sqlite3_wal_hook(m_db, &SqlitePrefStore::OnCommit, this);
}

// The order matters: the checkpointer's thread is joined first so that it cannot compete with the
// final checkpoint, and the statements are finalized before the close, which SQLite refuses while
// any remain. Finalizing or closing a null pointer does nothing.
SqlitePrefStore::~SqlitePrefStore()
{
    m_checkpointer.reset();
    if (m_db && !m_readOnly)
        sqlite3_wal_checkpoint_v2(m_db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    for (sqlite3_stmt* stmt : {m_get, m_put, m_add, m_delete, m_deleteAll, m_list, m_count})
        sqlite3_finalize(stmt);
    sqlite3_close(m_db);
    sqlite3_close(m_backup);
}

bool SqlitePrefStore::Prepare()
{
    // A read-only file of the first layout has no sums: its rows are taken as they are.
    const char* check = m_checked ? "sum IS prefsum(key, type, value)" : "1";
    // IS, unlike =, gives 0 rather than NULL when the stored sum is NULL, so such a row counts as
    // damaged.
    std::string get = std::string("SELECT type, value, ") + check + " FROM prefs WHERE key = ?1";
    std::string list = std::string("SELECT key, type, value, ") + check + " FROM prefs ORDER BY key";
    // The old int (0 when missing or of another type, clamped to 32 bits) plus the amount, saturating.
    const char* sum = "max(-2147483648, min(2147483647, ?2 + CASE WHEN type = 'int' AND typeof(value) = "
                      "'integer' THEN max(-2147483648, min(2147483647, value)) ELSE 0 END))";
    // A missing key is inserted with the amount itself. On conflict the expression appears twice
    // because SET reads the old row: the checksum could not refer to the new value by its column
    // name.
    std::string add = std::string("INSERT INTO prefs(key, type, value, sum) VALUES(?1, 'int', ?2, "
                                  "prefsum(?1, 'int', ?2)) ON CONFLICT(key) DO UPDATE SET type = 'int', "
                                  "value = ") +
                      sum + ", sum = prefsum(key, 'int', " + sum + ") RETURNING value";
    struct
    {
        sqlite3_stmt** stmt;
        const char* sql;
    } const all[] = {
        {&m_get, get.c_str()},
        {&m_list, list.c_str()},
        {&m_put, "INSERT INTO prefs(key, type, value, sum) VALUES(?1, ?2, ?3, prefsum(?1, ?2, ?3)) "
                 "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value, "
                 "sum = excluded.sum"},
        {&m_add, add.c_str()},
        {&m_delete, "DELETE FROM prefs WHERE key = ?1"},
        {&m_deleteAll, "DELETE FROM prefs"},
        {&m_count, "UPDATE store_state SET generation = generation + 1"},
    };
    // A read-only file of the first layout cannot prepare the writes; it never runs them.
    for (auto& s : all)
        if (sqlite3_prepare_v3(m_db, s.sql, -1, SQLITE_PREPARE_PERSISTENT, s.stmt, nullptr) != SQLITE_OK &&
            !(m_readOnly && s.stmt != &m_get && s.stmt != &m_list))
            return false;
    return true;
}

// Called by SQLite within the committing call, on the same thread. Any result but SQLITE_OK would
// surface as an error of the statement that committed.
int SqlitePrefStore::OnCommit(void* self, sqlite3*, const char*, int frames)
{
    static_cast<SqlitePrefStore*>(self)->m_checkpointer->OnCommit(frames);
    return SQLITE_OK;
}

std::optional<PrefValue> SqlitePrefStore::Read(const std::string& key)
{
    BindKey(m_get, key);
    std::optional<PrefValue> value;
    bool damaged = false;
    int rc = sqlite3_step(m_get);
    if (rc == SQLITE_ROW)
    {
        // Column 2 is the sum check built in Prepare, or the constant 1 where rows carry no sums.
        // The value decoded from a damaged row is dropped below in favour of the restored one.
        damaged = sqlite3_column_int(m_get, 2) == 0;
        value = DecodeRow(m_get, 0, 1);
    }
    else if (rc != SQLITE_DONE)
        Log::Line(OneLine("prefs: could not read '" + key + "' (" + sqlite3_errmsg(m_db) + ")"));
    // A statement left open would hold its snapshot and keep the log from being copied back.
    sqlite3_reset(m_get);
    sqlite3_clear_bindings(m_get);
    if (damaged)
        return Restore(key);
    return value;
}

int SqlitePrefStore::GetInt(const std::string& key)
{
    return ValueOr<int>(Read(key));
}
float SqlitePrefStore::GetFloat(const std::string& key)
{
    return ValueOr<float>(Read(key));
}
std::string SqlitePrefStore::GetString(const std::string& key)
{
    return ValueOr<std::string>(Read(key));
}

// The outermost call owns the transaction; nested calls just add to it. If the second of three
// writes fails, the third is refused without running, the first is rolled back and no observer is
// told of any.
bool SqlitePrefStore::Batch(const std::function<void()>& writes)
{
    if (m_batchDepth > 0)
    {
        writes();
        return !m_batchFailed;
    }
    // Inside a batch that could not begin, every write fails rather than commit on its own.
    m_batchFailed = m_readOnly || sqlite3_exec(m_db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK;
    if (m_batchFailed && !m_readOnly)
        Log::Line(OneLine("prefs: could not begin a save (" + std::string(sqlite3_errmsg(m_db)) + ")"));
    bool began = !m_batchFailed;
    ++m_batchDepth;
    writes();
    --m_batchDepth;
    // The generation is raised inside the same transaction, so it is committed or undone together
    // with the writes it counts.
    if (began && !m_batchFailed && sqlite3_step(m_count) != SQLITE_DONE)
    {
        Log::Line(OneLine("prefs: could not save (" + std::string(sqlite3_errmsg(m_db)) + ")"));
        m_batchFailed = true;
    }
    sqlite3_reset(m_count);
    if (began && !m_batchFailed && sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
    {
        Log::Line(OneLine("prefs: could not commit a save (" + std::string(sqlite3_errmsg(m_db)) + ")"));
        m_batchFailed = true;
    }
    // A failed write may already have ended the transaction: the rollback then has none to undo.
    if (began && m_batchFailed && !sqlite3_get_autocommit(m_db))
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    // Emptied before any observer runs: one that writes would start a batch of its own, which uses
    // m_pending too. A failed batch discards its list here.
    auto pending = std::move(m_pending);
    m_pending.clear();
    if (m_batchFailed)
        return false;
    if (!m_checkingBackup)
        SaveBackup();
    for (auto& [key, value] : pending)
        NotifyWrite(key, value ? &*value : nullptr);
    return true;
}

// Expects the statement's parameters to be bound already. With no batch open it calls itself again
// through Batch, where the depth is 1 and the statement really runs. Each path through that inner
// call resets the statement and clears its bindings, as they may point into the caller's strings.
bool SqlitePrefStore::Change(sqlite3_stmt* stmt, const char* verb, const std::string& key,
                             std::optional<PrefValue> notify, bool returnsValue)
{
    if (m_batchDepth == 0)
    {
        bool ok = false;
        Batch([&] { ok = Change(stmt, verb, key, std::move(notify), returnsValue); });
        return ok;
    }
    if (m_batchFailed)
    {
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
        return false;
    }
    int rc = sqlite3_step(stmt);
    if (returnsValue && rc == SQLITE_ROW)
    {
        // Only the database knows the sum AddInt produced, so the observer's value is taken from
        // the returned row. A further step is needed to bring the statement to SQLITE_DONE.
        notify = PrefValue(static_cast<int>(sqlite3_column_int64(stmt, 0)));
        rc = sqlite3_step(stmt);
    }
    bool ok = rc == SQLITE_DONE;
    if (!ok)
    {
        Log::Line(OneLine(std::string("prefs: could not ") + verb + (key.empty() ? "" : " '" + key + "'") +
                          " (" + sqlite3_errmsg(m_db) + ")"));
        m_batchFailed = true;
    }
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    // Queued rather than sent, since a later failure in the batch can still undo this write.
    if (ok)
        m_pending.emplace_back(key.empty() ? "*" : key, std::move(notify));
    return ok;
}

bool SqlitePrefStore::Write(const std::string& key, const PrefValue& value)
{
    BindKey(m_put, key);
    // The name is a string literal, so it outlives the statement's use of it.
    sqlite3_bind_text(m_put, 2, TypeName(value), -1, SQLITE_STATIC);
    if (const int* i = std::get_if<int>(&value))
        sqlite3_bind_int(m_put, 3, *i);
    else if (const float* f = std::get_if<float>(&value))
        sqlite3_bind_double(m_put, 3, *f);
    else
    {
        const std::string& s = std::get<std::string>(value);
        sqlite3_bind_text(m_put, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
    }
    return Change(m_put, "save", key, value);
}

bool SqlitePrefStore::SetInt(const std::string& key, int value)
{
    return Write(key, PrefValue(value));
}
bool SqlitePrefStore::SetFloat(const std::string& key, float value)
{
    return Write(key, PrefValue(value));
}
bool SqlitePrefStore::SetString(const std::string& key, const std::string& value)
{
    return Write(key, PrefValue(value));
}

// Reads, adds and stores in one statement, so no other writer can come in between. A row of
// another type counts as 0: adding 5 to a stored string leaves the int 5.
bool SqlitePrefStore::AddInt(const std::string& key, int amount)
{
    BindKey(m_add, key);
    sqlite3_bind_int(m_add, 2, amount);
    return Change(m_add, "save", key, std::nullopt, true);
}

bool SqlitePrefStore::HasKey(const std::string& key)
{
    // Goes through Read, so a row whose value does not fit its type counts as absent, and a
    // damaged row is restored on the way.
    return Read(key).has_value();
}

bool SqlitePrefStore::DeleteKey(const std::string& key)
{
    BindKey(m_delete, key);
    // Deleting a key that does not exist still succeeds, and its observer notice is queued all the
    // same.
    return Change(m_delete, "delete", key, std::nullopt);
}

bool SqlitePrefStore::DeleteAll()
{
    // The empty key leaves the name out of the log line and makes Change report "*" to the
    // observer.
    return Change(m_deleteAll, "delete every key", "", std::nullopt);
}

std::vector<PrefEntry> SqlitePrefStore::List()
{
    std::vector<PrefEntry> out;
    std::vector<std::string> damaged;
    int rc;
    while ((rc = sqlite3_step(m_list)) == SQLITE_ROW)
    {
        const char* key = reinterpret_cast<const char*>(sqlite3_column_text(m_list, 0));
        if (!key)
            continue;
        std::string name(key, static_cast<size_t>(sqlite3_column_bytes(m_list, 0)));
        if (sqlite3_column_int(m_list, 3) == 0)
        {
            // Only noted for now: Restore writes to the table this statement is still walking, so
            // it has to wait until the loop is over and the statement reset.
            damaged.push_back(name);
            continue;
        }
        if (std::optional<PrefValue> value = DecodeRow(m_list, 1, 2))
            out.push_back({std::move(name), *value});
    }
    if (rc != SQLITE_DONE)
        Log::Line(OneLine(std::string("prefs: could not list the keys (") + sqlite3_errmsg(m_db) + ")"));
    sqlite3_reset(m_list);
    if (damaged.empty())
        return out;
    for (const std::string& key : damaged)
        if (std::optional<PrefValue> value = Restore(key))
            out.push_back({key, *value});
    // Restored rows were appended at the end. Comparing strings by bytes gives the same order as
    // the query's ORDER BY under SQLite's default collation.
    std::sort(out.begin(), out.end(), [](const PrefEntry& a, const PrefEntry& b) { return a.key < b.key; });
    return out;
}

void SqlitePrefStore::Checkpoint()
{
    if (!m_checkpointer)
        return;
    // Held to the end of the function, so the background thread cannot start a checkpoint that
    // would make this one fail as busy.
    auto hold = m_checkpointer->Hold();
    // A reader in another process must not hold up the exit: copy what can be copied now. The
    // emptied log is started afresh by the next run's checkpointer, off its main thread.
    sqlite3_busy_handler(m_db, nullptr, nullptr);
    sqlite3_wal_checkpoint_v2(m_db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    // Puts back the waiting for locks that was switched off above, as the store may go on being
    // used.
    PollForLocks(m_db, kPrefBusyMs);
}

void SqlitePrefStore::RequestCheckpoint()
{
    // The length is the one seen at this run's last commit: 127 pages ask for nothing, 128 do, and
    // before the first write it is 0.
    if (m_checkpointer && m_checkpointer->LogFrames() >= kTidyFrames)
        m_checkpointer->Request();
}

SqlitePrefStore::CheckpointStats SqlitePrefStore::GetCheckpointStats() const
{
    if (!m_checkpointer)
        return {};
    // The two numbers are read under separate locks, so a pass ending in between can show in one
    // and not the other.
    return {m_checkpointer->Runs(), m_checkpointer->Restarts()};
}

} // namespace engine
