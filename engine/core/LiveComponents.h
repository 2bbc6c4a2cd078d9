#pragma once
#include "engine/core/Component.h"
#include <cstdint>
#include <vector>

namespace engine
{

/// The components of one scene that are enabled, not being destroyed and on an object active in
/// the hierarchy, in frame order: object creation order, then component order within the object.
/// The scene keeps it up to date as objects and components change, so a frame's passes cost what
/// is live, not what the scene holds.
class LiveComponents
{
public:
    /// Frame-order key of a component: its object's place in the scene, then its own place.
    static uint64_t Key(uint32_t objectOrder, uint32_t componentOrder)
    {
        return (static_cast<uint64_t>(objectOrder) << 32) | componentOrder;
    }

    void Insert(uint64_t key, Component* component);
    void Erase(uint64_t key);
    /// Removes every component for which `drop` says true, keeping the order of the rest.
    template <class Drop> void EraseIf(Drop&& drop);
    size_t Size() const { return m_entries.size(); }

    /// Calls `visit` for each live component in frame order that was added to its object before
    /// the walk began, as a walk over a list taken at that moment would: a component that goes
    /// live ahead of the walk is visited in it, one that leaves before its turn is not, one added
    /// to the scene during the walk waits for the next. `visit` may change the set.
    template <class Visit> void ForEach(Visit&& visit);

private:
    struct Entry
    {
        uint64_t key;
        Component* component;
    };
    size_t LowerBound(uint64_t key) const;
    std::vector<Entry> m_entries;
    uint64_t m_version = 0; ///< counts changes, so a walk knows when to find its place again
};

template <class Visit> void LiveComponents::ForEach(Visit&& visit)
{
    const uint64_t addedBefore = Component::NextAddSerial();
    size_t i = 0;
    while (i < m_entries.size())
    {
        Entry e = m_entries[i];
        if (e.component->m_addSerial >= addedBefore)
        {
            ++i;
            continue;
        }
        uint64_t version = m_version;
        visit(e.component);
        // The set changed under the walk: carry on after the key just visited.
        i = version == m_version ? i + 1 : LowerBound(e.key + 1);
    }
}

template <class Drop> void LiveComponents::EraseIf(Drop&& drop)
{
    if (std::erase_if(m_entries, [&](const Entry& e) { return drop(e.component); }) != 0)
        ++m_version;
}

} // namespace engine
