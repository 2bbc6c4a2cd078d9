#include "engine/prefs/FreshPrefStore.h"
#include "engine/prefs/SqlitePrefFile.h"
#include "engine/prefs/SqlitePrefStore.h"
#include "engine/prefs/StoreLock.h"
#include <filesystem>
#include <unistd.h>

namespace engine
{

namespace fs = std::filesystem;

namespace
{

/// Whether nothing of a store is at `path`: no file, journal or backup that opening would read,
/// check or restore from.
bool NothingThere(const std::string& path)
{
    std::error_code ec;
    for (const std::string& file : {path, PrefBackupPath(path)})
        for (const char* suffix : {"", "-wal", "-shm", "-journal"})
        {
            // Anything but a plain "not there" (a file, or one that cannot be looked at) opens at once.
            fs::file_type type = fs::symlink_status(file + suffix, ec).type();
            if (type != fs::file_type::not_found)
                return false;
        }
    return true;
}

/// A store not created yet: empty, and saving once it exists. Opened in full by the first call
/// that needs the file.
class FreshPrefStore : public IPrefStore
{
public:
    FreshPrefStore(std::string path, std::unique_ptr<StoreLock> lock) : m_path(std::move(path)), m_lock(std::move(lock))
    {
    }

    int GetInt(const std::string& key) override { return m_store ? m_store->GetInt(key) : 0; }
    float GetFloat(const std::string& key) override { return m_store ? m_store->GetFloat(key) : 0.0f; }
    std::string GetString(const std::string& key) override { return m_store ? m_store->GetString(key) : ""; }
    bool HasKey(const std::string& key) override { return m_store && m_store->HasKey(key); }
    bool SetInt(const std::string& key, int value) override { return Store().SetInt(key, value); }
    bool SetFloat(const std::string& key, float value) override { return Store().SetFloat(key, value); }
    bool SetString(const std::string& key, const std::string& value) override
    {
        return Store().SetString(key, value);
    }
    bool AddInt(const std::string& key, int amount) override { return Store().AddInt(key, amount); }
    bool DeleteKey(const std::string& key) override { return Store().DeleteKey(key); }
    bool DeleteAll() override { return Store().DeleteAll(); }
    bool Batch(const std::function<void()>& writes) override { return Store().Batch(writes); }
    // A folder that can be written and the lock held: the store it makes will save.
    bool Saves() const override { return !m_store || m_store->Saves(); }
    std::vector<PrefEntry> List() override { return m_store ? m_store->List() : std::vector<PrefEntry>{}; }
    void Checkpoint() override
    {
        if (m_store)
            m_store->Checkpoint();
    }
    void RequestCheckpoint() override
    {
        if (m_store)
            m_store->RequestCheckpoint();
    }
    void FinishOpening() override { Store(); }

private:
    IPrefStore& Store()
    {
        if (!m_store)
        {
            m_store = SqlitePrefStore::OpenWithLock(m_path, std::move(m_lock));
            // Writes made through this store are reported by it.
            m_store->SetWriteObserver([this](const std::string& key, const PrefValue* value)
                                      { NotifyWrite(key, value); });
        }
        return *m_store;
    }

    std::string m_path;
    std::unique_ptr<StoreLock> m_lock;
    std::unique_ptr<IPrefStore> m_store;
};

} // namespace

std::unique_ptr<IPrefStore> OpenSqlitePrefStoreWhenNeeded(const std::string& path, int lockWaitMs)
{
    std::error_code ec;
    fs::path folder = fs::path(path).parent_path();
    if (folder.empty())
        folder = ".";
    fs::create_directories(folder, ec);
    auto lock = std::make_unique<StoreLock>(path + ".lock", lockWaitMs);
    if (lock->Held() && ::access(folder.c_str(), W_OK) == 0 && NothingThere(path))
        return std::make_unique<FreshPrefStore>(path, std::move(lock));
    return SqlitePrefStore::OpenWithLock(path, std::move(lock));
}

} // namespace engine
