#pragma once
#include "engine/prefs/PrefStore.h"
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine
{

class StoreLock;
class WalCheckpointer;

/// The preference store in one SQLite file, e.g. <datadir>/prefs.sqlite, with one table:
///   CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value, sum INTEGER) WITHOUT ROWID
/// where `type` is 'int', 'float' or 'string', `value` an INTEGER, REAL or TEXT of that type and
/// `sum` its checksum (PrefChecksum.h). Every write (or batch) is one committed transaction that also
/// counts itself in store_state, and is then copied to the backup file (PrefBackupPath) with SQLite's
/// online backup. Every read asks the file; a row whose sum fails is restored from the backup with
/// one log line. A row whose value does not fit its type is missing (an int beyond 32 bits is
/// clamped; SQLite keeps a NaN float as no value, so it reads 0). Main thread only.
class SqlitePrefStore : public IPrefStore
{
public:
    /// How long a second copy of the game waits for the first to let go of the store.
    static constexpr int kLockWaitMs = 1000;
    /// Opens the store at `path`, creating the file (and its folder) when missing. A file that cannot
    /// be used is moved aside to `path`.corrupt-YYYYMMDD-HHMMSS and its backup (or a fresh store)
    /// takes its place; a file that lost commits its backup holds is brought back from the backup. A
    /// read-only file or folder, or the lock (`path`.lock) held by another process for `lockWaitMs`,
    /// opens the file read-only (Saves() false). When no file can be used at all the store lives in
    /// memory. Each of these logs one line.
    static std::unique_ptr<IPrefStore> Open(const std::string& path, int lockWaitMs = kLockWaitMs);
    /// As Open, with the lock already tried for (`lock`, on `path`.lock; held or not).
    static std::unique_ptr<IPrefStore> OpenWithLock(const std::string& path, std::unique_ptr<StoreLock> lock);
    /// Copies the journal into the file and closes it.
    ~SqlitePrefStore() override;

    int GetInt(const std::string& key) override;
    float GetFloat(const std::string& key) override;
    std::string GetString(const std::string& key) override;
    bool SetInt(const std::string& key, int value) override;
    bool SetFloat(const std::string& key, float value) override;
    bool SetString(const std::string& key, const std::string& value) override;
    bool AddInt(const std::string& key, int amount) override;
    bool HasKey(const std::string& key) override;
    bool DeleteKey(const std::string& key) override;
    bool DeleteAll() override;
    bool Batch(const std::function<void()>& writes) override;
    bool Saves() const override { return !m_readOnly; }
    std::vector<PrefEntry> List() override;
    /// Copies the journal into the file and empties it, so that the file alone holds every write
    /// (the game's exit); waits for a background checkpoint to end.
    void Checkpoint() override;
    /// Has the background thread copy the journal back when it has grown past kTidyFrames pages;
    /// returns at once.
    void RequestCheckpoint() override;
    /// Journal length (pages) from which RequestCheckpoint asks for a checkpoint.
    static constexpr int kTidyFrames = 128;

    struct CheckpointStats
    {
        int passes = 0;  ///< background checkpoints run
        int heldOff = 0; ///< of those, the ones that held writers off to let the log start over
    };
    /// What the background checkpoints did so far (for measurements).
    CheckpointStats GetCheckpointStats() const;

private:
    SqlitePrefStore(sqlite3* db, const std::string& path, bool wal, bool readOnly, int version);
    bool Prepare();
    std::optional<PrefValue> Read(const std::string& key);
    bool Write(const std::string& key, const PrefValue& value);
    /// Runs a statement that returns no rows (or the new value of one) inside the batch, opening a
    /// batch of its own when none is open; logs "could not <verb> '<key>'" and returns false when
    /// it fails. `notify` is what the write observer gets once the batch has committed.
    bool Change(sqlite3_stmt* stmt, const char* verb, const std::string& key, std::optional<PrefValue> notify,
                bool returnsValue = false);
    /// Compares the file with its backup: brings back the commits a damaged or lost log took, and
    /// the rows whose sums fail; refreshes the backup. Logs one line for what it restored.
    void CheckAgainstBackup();
    /// The backup's sound value of `key`, written back into the file (or the row removed when the
    /// backup has none); logs one line.
    std::optional<PrefValue> Restore(const std::string& key);
    void SaveBackup();
    static int OnCommit(void* self, sqlite3* db, const char* name, int frames);

    sqlite3* m_db = nullptr;
    sqlite3* m_backup = nullptr;
    std::string m_path;
    bool m_readOnly = false;
    bool m_checked = true; ///< rows carry sums (a read-only file of the first layout does not)
    sqlite3_stmt* m_get = nullptr;
    sqlite3_stmt* m_put = nullptr;
    sqlite3_stmt* m_add = nullptr;
    sqlite3_stmt* m_delete = nullptr;
    sqlite3_stmt* m_deleteAll = nullptr;
    sqlite3_stmt* m_list = nullptr;
    sqlite3_stmt* m_count = nullptr;
    int m_batchDepth = 0;
    bool m_batchFailed = false;
    std::vector<std::pair<std::string, std::optional<PrefValue>>> m_pending;
    bool m_backupFailureLogged = false;
    bool m_checkingBackup = false; ///< the backup is brought up to date once the check ends
    std::unique_ptr<StoreLock> m_lock;
    std::unique_ptr<WalCheckpointer> m_checkpointer;
};

/// Same as SqlitePrefStore::Open.
std::unique_ptr<IPrefStore> OpenSqlitePrefStore(const std::string& path,
                                                int lockWaitMs = SqlitePrefStore::kLockWaitMs);

} // namespace engine
