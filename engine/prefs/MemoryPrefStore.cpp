/*
 * Keeps preferences in a sorted map of typed values and reports each change to the write observer.
 * Writes take effect even when the store was built as non-saving; their return value only tells
 * whether saving is claimed.
 */
#include "engine/prefs/MemoryPrefStore.h"
#include "engine/prefs/SaturatingAdd.h"

namespace engine
{

// A missing key and a value of another type both give T{}: reading an int where the string "5" is
// stored yields 0, with no conversion.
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

// Replaces the old value along with its type. The observer gets a pointer to the stored copy, not
// to the moved-from argument.
bool MemoryPrefStore::Put(const std::string& key, PrefValue value)
{
    PrefValue& v = m_values[key] = std::move(value);
    NotifyWrite(key, &v);
    return m_saves;
}
bool MemoryPrefStore::SetInt(const std::string& key, int value) { return Put(key, value); }
bool MemoryPrefStore::SetFloat(const std::string& key, float value) { return Put(key, value); }
bool MemoryPrefStore::SetString(const std::string& key, const std::string& value) { return Put(key, value); }
bool MemoryPrefStore::AddInt(const std::string& key, int amount)
{
    // A missing or non-int value counts as 0, so adding 5 to it stores the int 5.
    return Put(key, SaturatingAdd(GetInt(key), amount));
}
bool MemoryPrefStore::DeleteKey(const std::string& key)
{
    m_values.erase(key);
    // Sent even if the key did not exist; nullptr stands for a deletion.
    NotifyWrite(key, nullptr);
    return m_saves;
}
bool MemoryPrefStore::DeleteAll()
{
    m_values.clear();
    // One notification with the key "*" covers the whole store.
    NotifyWrite("*", nullptr);
    return m_saves;
}
bool MemoryPrefStore::Batch(const std::function<void()>& writes)
{
    // Writes in memory cannot fail halfway.
    writes();
    return m_saves;
}
std::vector<PrefEntry> MemoryPrefStore::List()
{
    std::vector<PrefEntry> out;
    for (auto& [k, v] : m_values)
        out.push_back({k, v});
    return out;
}

} // namespace engine
