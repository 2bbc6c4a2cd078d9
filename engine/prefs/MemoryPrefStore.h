#pragma once
#include "engine/prefs/PrefStore.h"
#include <map>

namespace engine
{

/// A store kept in memory only: for tests and for a game whose store file cannot be opened.
class MemoryPrefStore : public IPrefStore
{
public:
    MemoryPrefStore() = default;
    /// `saves` false: a stand-in for a store file that could not be opened: it keeps the values for
    /// the run, but Saves() and every write say that nothing was saved.
    explicit MemoryPrefStore(bool saves) : m_saves(saves) {}
    int GetInt(const std::string& key) override;
    float GetFloat(const std::string& key) override;
    std::string GetString(const std::string& key) override;
    bool SetInt(const std::string& key, int value) override;
    bool SetFloat(const std::string& key, float value) override;
    bool SetString(const std::string& key, const std::string& value) override;
    bool AddInt(const std::string& key, int amount) override;
    bool HasKey(const std::string& key) override { return m_values.count(key) != 0; }
    bool DeleteKey(const std::string& key) override;
    bool DeleteAll() override;
    bool Batch(const std::function<void()>& writes) override;
    bool Saves() const override { return m_saves; }
    std::vector<PrefEntry> List() override;

private:
    bool Put(const std::string& key, PrefValue value);

    std::map<std::string, PrefValue> m_values;
    bool m_saves = true;
};

} // namespace engine
