#include "engine/prefs/SqlitePrefStore.h"
#include "engine/core/Log.h"
#include "engine/prefs/MemoryPrefStore.h"
#include "engine/prefs/SqliteHelpers.h"
#include "engine/prefs/SqlitePrefFile.h"
#include "engine/prefs/WalCheckpointer.h"
#include <cfloat>
#include <climits>
#include <cmath>
#include <sqlite3.h>
#include <string_view>

namespace engine
{

namespace
{

const char* TypeName(const PrefValue& value)
{
    static const char* const names[] = {"int", "float", "string"};
    return names[value.index()];
}

/// The value of a row, if its stored value fits its declared type.
std::optional<PrefValue> Decode(sqlite3_stmt* stmt, int typeColumn, int valueColumn)
{
    const unsigned char* typeText = sqlite3_column_text(stmt, typeColumn);
    if (!typeText)
        return std::nullopt;
    std::string_view type(reinterpret_cast<const char*>(typeText));
    int storage = sqlite3_column_type(stmt, valueColumn);
    if (type == "int" && storage == SQLITE_INTEGER)
    {
        sqlite3_int64 v = sqlite3_column_int64(stmt, valueColumn);
        return PrefValue(static_cast<int>(v < INT_MIN ? INT_MIN : v > INT_MAX ? INT_MAX : v));
    }
    if (type == "float" && (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER))
    {
        double v = sqlite3_column_double(stmt, valueColumn);
        if (std::isfinite(v) && std::fabs(v) > FLT_MAX)
            v = v < 0 ? -FLT_MAX : FLT_MAX;
        return PrefValue(static_cast<float>(v));
    }
    if (type == "string" && storage == SQLITE_TEXT)
    {
        const char* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, valueColumn));
        if (!text)
            return std::nullopt;
        return PrefValue(std::string(text, static_cast<size_t>(sqlite3_column_bytes(stmt, valueColumn))));
    }
    return std::nullopt;
}

void BindKey(sqlite3_stmt* stmt, const std::string& key)
{
    sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
}

template <class T> T ValueOr(const std::optional<PrefValue>& value)
{
    if (value)
        if (const T* v = std::get_if<T>(&*value))
            return *v;
    return T{};
}

} // namespace

std::unique_ptr<IPrefStore> SqlitePrefStore::Open(const std::string& path)
{
    PrefFileOpen file = OpenPrefFile(path);
    if (!file.logLine.empty())
        Log::Line(file.logLine);
    if (!file.db)
        return std::make_unique<MemoryPrefStore>();
    std::unique_ptr<SqlitePrefStore> store(new SqlitePrefStore(file.db, path, file.wal));
    if (!store->Prepare())
    {
        Log::Line(OneLine("prefs: cannot use " + path + " (" + sqlite3_errmsg(file.db) +
                          "); keeping preferences in memory for this run"));
        return std::make_unique<MemoryPrefStore>();
    }
    // The journal left by the last run is copied back, and the log started afresh (which waits for
    // the disk), on the checkpointer's thread: neither start-up nor the first write waits for it.
    if (store->m_checkpointer)
        store->m_checkpointer->Request();
    return store;
}

std::unique_ptr<IPrefStore> OpenSqlitePrefStore(const std::string& path)
{
    return SqlitePrefStore::Open(path);
}

SqlitePrefStore::SqlitePrefStore(sqlite3* db, const std::string& path, bool wal) : m_db(db)
{
    if (!wal)
        return;
    const char* file = sqlite3_db_filename(db, "main");
    m_checkpointer = std::make_unique<WalCheckpointer>(file && *file ? file : path);
    sqlite3_wal_hook(m_db, &SqlitePrefStore::OnCommit, this);
}

SqlitePrefStore::~SqlitePrefStore()
{
    m_checkpointer.reset();
    if (m_db)
        sqlite3_wal_checkpoint_v2(m_db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    for (sqlite3_stmt* stmt : {m_get, m_put, m_delete, m_deleteAll, m_list})
        sqlite3_finalize(stmt);
    sqlite3_close(m_db);
}

bool SqlitePrefStore::Prepare()
{
    struct
    {
        sqlite3_stmt** stmt;
        const char* sql;
    } const all[] = {
        {&m_get, "SELECT type, value FROM prefs WHERE key = ?1"},
        {&m_put, "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
                 "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value"},
        {&m_delete, "DELETE FROM prefs WHERE key = ?1"},
        {&m_deleteAll, "DELETE FROM prefs"},
        {&m_list, "SELECT key, type, value FROM prefs ORDER BY key"},
    };
    for (auto& s : all)
        if (sqlite3_prepare_v3(m_db, s.sql, -1, SQLITE_PREPARE_PERSISTENT, s.stmt, nullptr) != SQLITE_OK)
            return false;
    return true;
}

int SqlitePrefStore::OnCommit(void* self, sqlite3*, const char*, int frames)
{
    static_cast<SqlitePrefStore*>(self)->m_checkpointer->OnCommit(frames);
    return SQLITE_OK;
}

std::optional<PrefValue> SqlitePrefStore::Read(const std::string& key)
{
    BindKey(m_get, key);
    std::optional<PrefValue> value;
    int rc = sqlite3_step(m_get);
    if (rc == SQLITE_ROW)
        value = Decode(m_get, 0, 1);
    else if (rc != SQLITE_DONE)
        Log::Line(OneLine("prefs: could not read '" + key + "' (" + sqlite3_errmsg(m_db) + ")"));
    // A statement left open would hold its snapshot and keep the log from being copied back.
    sqlite3_reset(m_get);
    sqlite3_clear_bindings(m_get);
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

bool SqlitePrefStore::Run(sqlite3_stmt* stmt, const char* verb, const std::string* key)
{
    int rc = sqlite3_step(stmt);
    bool ok = rc == SQLITE_DONE;
    if (!ok)
        Log::Line(OneLine(std::string("prefs: could not ") + verb + (key ? " '" + *key + "'" : "") + " (" +
                          sqlite3_errmsg(m_db) + ")"));
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    return ok;
}

void SqlitePrefStore::Write(const std::string& key, const PrefValue& value)
{
    BindKey(m_put, key);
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
    if (Run(m_put, "save", &key))
        NotifyWrite(key, &value);
}

void SqlitePrefStore::SetInt(const std::string& key, int value)
{
    Write(key, PrefValue(value));
}
void SqlitePrefStore::SetFloat(const std::string& key, float value)
{
    Write(key, PrefValue(value));
}
void SqlitePrefStore::SetString(const std::string& key, const std::string& value)
{
    Write(key, PrefValue(value));
}

bool SqlitePrefStore::HasKey(const std::string& key)
{
    return Read(key).has_value();
}

void SqlitePrefStore::DeleteKey(const std::string& key)
{
    BindKey(m_delete, key);
    if (Run(m_delete, "delete", &key))
        NotifyWrite(key, nullptr);
}

void SqlitePrefStore::DeleteAll()
{
    if (Run(m_deleteAll, "delete every key", nullptr))
        NotifyWrite("*", nullptr);
}

std::vector<PrefEntry> SqlitePrefStore::List()
{
    std::vector<PrefEntry> out;
    int rc;
    while ((rc = sqlite3_step(m_list)) == SQLITE_ROW)
    {
        std::optional<PrefValue> value = Decode(m_list, 1, 2);
        const char* key = reinterpret_cast<const char*>(sqlite3_column_text(m_list, 0));
        if (!value || !key)
            continue;
        out.push_back({std::string(key, static_cast<size_t>(sqlite3_column_bytes(m_list, 0))), *value});
    }
    if (rc != SQLITE_DONE)
        Log::Line(OneLine(std::string("prefs: could not list the keys (") + sqlite3_errmsg(m_db) + ")"));
    sqlite3_reset(m_list);
    return out;
}

void SqlitePrefStore::Checkpoint()
{
    if (!m_checkpointer)
        return;
    auto hold = m_checkpointer->Hold();
    // A reader in another process must not hold up the exit: copy what can be copied now. The
    // emptied log is started afresh by the next run's checkpointer, off its main thread.
    sqlite3_busy_handler(m_db, nullptr, nullptr);
    sqlite3_wal_checkpoint_v2(m_db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    PollForLocks(m_db, kPrefBusyMs);
}

void SqlitePrefStore::RequestCheckpoint()
{
    if (m_checkpointer && m_checkpointer->LogFrames() >= kTidyFrames)
        m_checkpointer->Request();
}

SqlitePrefStore::CheckpointStats SqlitePrefStore::GetCheckpointStats() const
{
    if (!m_checkpointer)
        return {};
    return {m_checkpointer->Runs(), m_checkpointer->Restarts()};
}

} // namespace engine
