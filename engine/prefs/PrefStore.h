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
/// another type) reads as 0, 0.0 or "". Every write is durable when it returns.
class IPrefStore
{
public:
    virtual ~IPrefStore() = default;
    virtual int GetInt(const std::string& key) = 0;
    virtual float GetFloat(const std::string& key) = 0;
    virtual std::string GetString(const std::string& key) = 0;
    virtual void SetInt(const std::string& key, int value) = 0;
    virtual void SetFloat(const std::string& key, float value) = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;
    virtual bool HasKey(const std::string& key) = 0;
    virtual void DeleteKey(const std::string& key) = 0;
    virtual void DeleteAll() = 0;
    /// Every stored key with its value, sorted by key.
    virtual std::vector<PrefEntry> List() = 0;
    /// Tidies up the store's journal now, the caller waiting for it (exit).
    virtual void Checkpoint() {}
    /// A moment such as a scene load: the store may tidy up its journal meanwhile, without making
    /// the caller wait (a store without a journal does nothing).
    virtual void RequestCheckpoint() {}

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
