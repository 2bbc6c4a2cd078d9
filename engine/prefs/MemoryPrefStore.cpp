#include "engine/prefs/MemoryPrefStore.h"

namespace engine
{

template <class T> static T Read(const std::map<std::string, PrefValue>& m, const std::string& key)
{
    auto it = m.find(key);
    if (it != m.end())
        if (const T* v = std::get_if<T>(&it->second))
            return *v;
    return T{};
}

int MemoryPrefStore::GetInt(const std::string& key) { return Read<int>(m_values, key); }
float MemoryPrefStore::GetFloat(const std::string& key) { return Read<float>(m_values, key); }
std::string MemoryPrefStore::GetString(const std::string& key) { return Read<std::string>(m_values, key); }

void MemoryPrefStore::SetInt(const std::string& key, int value)
{
    PrefValue& v = m_values[key] = value;
    NotifyWrite(key, &v);
}
void MemoryPrefStore::SetFloat(const std::string& key, float value)
{
    PrefValue& v = m_values[key] = value;
    NotifyWrite(key, &v);
}
void MemoryPrefStore::SetString(const std::string& key, const std::string& value)
{
    PrefValue& v = m_values[key] = value;
    NotifyWrite(key, &v);
}
void MemoryPrefStore::DeleteKey(const std::string& key)
{
    m_values.erase(key);
    NotifyWrite(key, nullptr);
}
void MemoryPrefStore::DeleteAll()
{
    m_values.clear();
    NotifyWrite("*", nullptr);
}
std::vector<PrefEntry> MemoryPrefStore::List()
{
    std::vector<PrefEntry> out;
    for (auto& [k, v] : m_values)
        out.push_back({k, v});
    return out;
}

} // namespace engine
