#pragma once
#include "engine/prefs/PrefStore.h"
#include <memory>
#include <optional>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace engine
{

class WalCheckpointer;

/// The preference store in one SQLite file, e.g. <datadir>/prefs.sqlite, with one table:
///   CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value) WITHOUT ROWID
/// where `type` is 'int', 'float' or 'string' and `value` an INTEGER, REAL or TEXT of that type.
/// Every write is its own committed transaction; every read asks the file. A row whose value does
/// not fit its type is missing (an int beyond 32 bits is clamped; SQLite keeps a NaN float as no
/// value, so it reads 0). Main thread only.
class SqlitePrefStore : public IPrefStore
{
public:
    /// Opens the store at `path`, creating the file (and its folder) when missing. A file that cannot
    /// be used is moved aside to `path`.corrupt-YYYYMMDD-HHMMSS and a fresh store started; when no
    /// file can be used at all the store lives in memory. Either way the log gets one line.
    static std::unique_ptr<IPrefStore> Open(const std::string& path);
    /// Copies the journal into the file and closes it.
    ~SqlitePrefStore() override;

    int GetInt(const std::string& key) override;
    float GetFloat(const std::string& key) override;
    std::string GetString(const std::string& key) override;
    void SetInt(const std::string& key, int value) override;
    void SetFloat(const std::string& key, float value) override;
    void SetString(const std::string& key, const std::string& value) override;
    bool HasKey(const std::string& key) override;
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;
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
    SqlitePrefStore(sqlite3* db, const std::string& path, bool wal);
    bool Prepare();
    std::optional<PrefValue> Read(const std::string& key);
    void Write(const std::string& key, const PrefValue& value);
    /// Runs a statement that returns no rows; logs "could not <verb> '<key>'" and returns false when
    /// it fails.
    bool Run(sqlite3_stmt* stmt, const char* verb, const std::string* key);
    static int OnCommit(void* self, sqlite3* db, const char* name, int frames);

    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_get = nullptr;
    sqlite3_stmt* m_put = nullptr;
    sqlite3_stmt* m_delete = nullptr;
    sqlite3_stmt* m_deleteAll = nullptr;
    sqlite3_stmt* m_list = nullptr;
    std::unique_ptr<WalCheckpointer> m_checkpointer;
};

/// Same as SqlitePrefStore::Open.
std::unique_ptr<IPrefStore> OpenSqlitePrefStore(const std::string& path);

} // namespace engine
