#pragma once
#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace engine
{

/// A stored value: 32-bit int, 32-bit float or string.
using PrefValue = std::variant<int, float, std::string>;

struct PrefEntry
{
    std::string key;
    PrefValue value;
};

/// The persistent key/value store of the player's progress. A missing key (or one stored with
/// another type) reads as 0, 0.0 or "". Every write is durable when it returns true; a write that
/// returns false changed nothing.
class IPrefStore
{
public:
    virtual ~IPrefStore() = default;
    virtual int GetInt(const std::string& key) = 0;
    virtual float GetFloat(const std::string& key) = 0;
    virtual std::string GetString(const std::string& key) = 0;
    virtual bool SetInt(const std::string& key, int value) = 0;
    virtual bool SetFloat(const std::string& key, float value) = 0;
    virtual bool SetString(const std::string& key, const std::string& value) = 0;
    /// Adds `amount` to the int stored under `key` (0 when missing or of another type), saturating at
    /// the 32-bit limits, in one step: another copy of the game adding at once loses nothing.
    virtual bool AddInt(const std::string& key, int amount) = 0;
    virtual bool HasKey(const std::string& key) = 0;
    virtual bool DeleteKey(const std::string& key) = 0;
    virtual bool DeleteAll() = 0;
    /// Runs `writes` (calls on this store) so that they commit together or not at all: true when all
    /// of them were saved. Reads inside see the writes before them. A batch inside a batch joins it.
    virtual bool Batch(const std::function<void()>& writes) = 0;
    /// False when writes cannot reach the disk (a read-only file or folder, another copy of the game
    /// holding the store, a store kept in memory after the file could not be opened): the game shows
    /// the progress but may tell the player it will not be saved.
    virtual bool Saves() const = 0;
    /// Every stored key with its value, sorted by key.
    virtual std::vector<PrefEntry> List() = 0;
    /// Tidies up the store's journal now, the caller waiting for it (exit).
    virtual void Checkpoint() {}
    /// A moment such as a scene load: the store may tidy up its journal meanwhile, without making
    /// the caller wait (a store without a journal does nothing).
    virtual void RequestCheckpoint() {}
    /// The moment after the first frame: a store that put off part of its opening (see
    /// OpenSqlitePrefStoreWhenNeeded) does it now. Others do nothing.
    virtual void FinishOpening() {}

    /// Called after every committed write (a failed one is not reported) with the key and the new
    /// value (DeleteAll reports key "*"): the trace records it, the web build copies the file out.
    void SetWriteObserver(std::function<void(const std::string&, const PrefValue*)> fn)
    {
        m_observer = std::move(fn);
    }

protected:
    void NotifyWrite(const std::string& key, const PrefValue* value)
    {
        if (m_observer)
            m_observer(key, value);
    }

private:
    std::function<void(const std::string&, const PrefValue*)> m_observer;
};

} // namespace engine
