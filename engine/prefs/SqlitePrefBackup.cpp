// The store's backup copy (PrefBackupPath): refreshed after every commit with SQLite's online
// backup, and what the store falls back on when its file lost commits or a row fails its sum.
#include "engine/core/Decimal.h"
#include "engine/core/Log.h"
#include "engine/prefs/SqliteHelpers.h"
#include "engine/prefs/PrefChecksum.h"
#include "engine/prefs/SqlitePrefFile.h"
#include "engine/prefs/SqlitePrefStore.h"
#include "engine/prefs/WalCheckpointer.h"
#include <filesystem>
#include <map>
#include <sqlite3.h>

namespace engine
{

namespace
{

/// Opens the backup at `path` when it is a sound store (read-only: never creates it).
sqlite3* OpenSoundBackup(const std::string& path, bool readOnly)
{
    std::error_code ec;
    if (!std::filesystem::exists(path, ec))
        return nullptr;
    sqlite3* db = nullptr;
    int flags = (readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) | SQLITE_OPEN_NOMUTEX;
    std::string check, generation;
    if (sqlite3_open_v2(path.c_str(), &db, flags, nullptr) != SQLITE_OK || AddChecksumFunction(db) != SQLITE_OK ||
        QueryText(db, "PRAGMA quick_check", check) != SQLITE_OK || check != "ok" ||
        QueryText(db, "SELECT generation FROM store_state", generation) != SQLITE_OK || generation.empty())
    {
        sqlite3_close(db);
        return nullptr;
    }
    return db;
}

long long Generation(sqlite3* db)
{
    std::string text;
    if (!db || QueryText(db, "SELECT generation FROM store_state", text) != SQLITE_OK || text.empty())
        return -1;
    return std::stoll(text);
}

/// Copies every page of `from` into `to`; true when it all went.
bool CopyDatabase(sqlite3* to, sqlite3* from)
{
    sqlite3_backup* b = sqlite3_backup_init(to, "main", from, "main");
    if (!b)
        return false;
    int rc = sqlite3_backup_step(b, -1);
    sqlite3_backup_finish(b);
    return rc == SQLITE_DONE;
}

/// Every row as key -> (type, value) text, for saying what a restore changed.
std::map<std::string, std::string> Rows(sqlite3* db)
{
    std::map<std::string, std::string> out;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, type || ':' || quote(value) FROM prefs", -1, &stmt, nullptr) != SQLITE_OK)
        return out;
    while (sqlite3_step(stmt) == SQLITE_ROW)
    {
        const char* key = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        const char* row = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1));
        out[key ? key : ""] = row ? row : "";
    }
    sqlite3_finalize(stmt);
    return out;
}

std::string Text(const PrefValue& v)
{
    if (const int* i = std::get_if<int>(&v))
        return std::to_string(*i);
    if (const float* f = std::get_if<float>(&v))
        return DecimalText(*f);
    return "\"" + std::get<std::string>(v) + "\"";
}

} // namespace

void SqlitePrefStore::CheckAgainstBackup()
{
    const std::string backupPath = PrefBackupPath(m_path);
    m_backup = OpenSoundBackup(backupPath, false);
    long long mine = Generation(m_db);
    long long theirs = Generation(m_backup);
    if (m_backup && theirs > mine)
    {
        // The backup holds commits the file lost (a damaged or missing log): it is the later copy.
        auto before = Rows(m_db);
        auto hold = m_checkpointer ? m_checkpointer->Hold() : std::unique_lock<std::mutex>();
        if (CopyDatabase(m_db, m_backup))
        {
            auto after = Rows(m_db);
            std::string changed;
            for (auto& [key, row] : after)
                if (before.count(key) == 0 || before[key] != row)
                    changed += (changed.empty() ? "" : ", ") + key;
            for (auto& [key, row] : before)
                if (after.count(key) == 0)
                    changed += (changed.empty() ? "" : ", ") + key + " (removed)";
            Log::Line(OneLine("prefs: " + m_path + " had lost its last " + std::to_string(theirs - mine) +
                              " saves (a damaged or missing log); restored them from " + backupPath + ": " +
                              (changed.empty() ? "no value changed" : changed)));
        }
        else
            Log::Line(OneLine("prefs: " + m_path + " is behind its backup but could not be restored from it (" +
                              sqlite3_errmsg(m_db) + ")"));
        return;
    }
    // Rows a damaged page changed: the file's own check does not see them, their sums do.
    std::vector<std::string> damaged;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(m_db, "SELECT key FROM prefs WHERE sum IS NOT prefsum(key, type, value)", -1, &stmt,
                           nullptr) == SQLITE_OK)
        while (sqlite3_step(stmt) == SQLITE_ROW)
            if (const unsigned char* key = sqlite3_column_text(stmt, 0))
                damaged.emplace_back(reinterpret_cast<const char*>(key));
    sqlite3_finalize(stmt);
    m_checkingBackup = true;
    for (const std::string& key : damaged)
        Restore(key);
    m_checkingBackup = false;
    if (!m_backup)
    {
        // Missing or unsound: start it again from the file.
        std::error_code ec;
        for (const char* suffix : {"", "-wal", "-shm", "-journal"})
            std::filesystem::remove(backupPath + suffix, ec);
        if (sqlite3_open_v2(backupPath.c_str(), &m_backup, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                            nullptr) != SQLITE_OK)
        {
            sqlite3_close(m_backup);
            m_backup = nullptr;
        }
        else
            AddChecksumFunction(m_backup);
    }
    if (m_backup)
    {
        // A copy, not a journal of its own: it need not reach the disk before the game goes on.
        sqlite3_exec(m_backup, "PRAGMA synchronous=OFF", nullptr, nullptr, nullptr);
        PollForLocks(m_backup, kPrefBusyMs);
    }
    if (Generation(m_backup) != Generation(m_db))
        SaveBackup();
}

void SqlitePrefStore::SaveBackup()
{
    if (m_backup && CopyDatabase(m_backup, m_db))
        return;
    if (!m_backupFailureLogged)
        Log::Line(OneLine("prefs: could not update the backup " + PrefBackupPath(m_path) + " (" +
                          (m_backup ? sqlite3_errmsg(m_backup) : "it cannot be opened") +
                          "); the store itself is saved"));
    m_backupFailureLogged = true;
}

std::optional<PrefValue> SqlitePrefStore::Restore(const std::string& key)
{
    sqlite3* backup = m_backup ? m_backup : OpenSoundBackup(PrefBackupPath(m_path), true);
    std::optional<PrefValue> value;
    sqlite3_stmt* stmt = nullptr;
    if (backup && sqlite3_prepare_v2(backup, "SELECT type, value FROM prefs WHERE key = ?1 AND sum IS prefsum(key, type, value)",
                                     -1, &stmt, nullptr) == SQLITE_OK)
    {
        sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (sqlite3_step(stmt) == SQLITE_ROW)
            value = DecodeRow(stmt, 0, 1);
    }
    sqlite3_finalize(stmt);
    if (backup != m_backup)
        sqlite3_close(backup);
    if (!m_readOnly)
    {
        if (value)
            Write(key, *value);
        else
            DeleteKey(key);
    }
    Log::Line(OneLine("prefs: '" + key + "' in " + m_path + " failed its check; " +
                      (value ? "restored " + Text(*value) + " from the backup" : "the backup has no sound copy, so it reads as missing") +
                      (m_readOnly ? " (read-only: shown, not written back)" : "")));
    return value;
}

} // namespace engine
