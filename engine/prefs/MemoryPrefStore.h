#pragma once
#include "engine/prefs/PrefStore.h"
#include <map>

namespace engine
{

/// A store kept in memory only: for tests and for a game whose store file cannot be opened.
class MemoryPrefStore : public IPrefStore
{
public:
    int GetInt(const std::string& key) override;
    float GetFloat(const std::string& key) override;
    std::string GetString(const std::string& key) override;
    void SetInt(const std::string& key, int value) override;
    void SetFloat(const std::string& key, float value) override;
    void SetString(const std::string& key, const std::string& value) override;
    bool HasKey(const std::string& key) override { return m_values.count(key) != 0; }
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;
    std::vector<PrefEntry> List() override;

private:
    std::map<std::string, PrefValue> m_values;
};

} // namespace engine
