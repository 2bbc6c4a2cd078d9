/*
 * Keeps the live components in a vector sorted by key, so places are found by binary search.
 * Insert and Erase count each change in m_version, which tells a ForEach in progress that its
 * index may be stale.
 */
#include "engine/core/LiveComponents.h"
#include <algorithm>

namespace engine
{

size_t LiveComponents::LowerBound(uint64_t key) const
{
    auto it = std::lower_bound(m_entries.begin(), m_entries.end(), key,
                               [](const Entry& e, uint64_t k) { return e.key < k; });
    return static_cast<size_t>(it - m_entries.begin());
}

void LiveComponents::Insert(uint64_t key, Component* component)
{
    // Objects mostly go live in creation order: appending is the common case.
    size_t at = m_entries.empty() || m_entries.back().key < key ? m_entries.size() : LowerBound(key);
    m_entries.insert(m_entries.begin() + static_cast<std::ptrdiff_t>(at), Entry{key, component});
    ++m_version;
}

void LiveComponents::Erase(uint64_t key)
{
    size_t at = LowerBound(key);
    // LowerBound gives the first entry not below the key, perhaps a later one or the end, so an
    // absent key changes nothing.
    if (at < m_entries.size() && m_entries[at].key == key)
    {
        m_entries.erase(m_entries.begin() + static_cast<std::ptrdiff_t>(at));
        ++m_version;
    }
}

} // namespace engine
