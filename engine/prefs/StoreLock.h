#pragma once
#include <string>

namespace engine
{

/// An exclusive lock on a file beside the store, held for the store's life: a second copy of the
/// game on the same data folder waits for it, then opens the store read-only rather than have two
/// writers mix their sums. The operating system drops it when the process ends, however it ends.
class StoreLock
{
public:
    /// Tries for up to `waitMs` to lock `path` (creating it); Held() says whether it did.
    StoreLock(const std::string& path, int waitMs);
    ~StoreLock();
    StoreLock(const StoreLock&) = delete;
    StoreLock& operator=(const StoreLock&) = delete;

    bool Held() const { return m_fd >= 0 && m_held; }
    /// Why the lock is not held ("" when it is).
    const std::string& Why() const { return m_why; }

private:
    int m_fd = -1;
    bool m_held = false;
    std::string m_why;
};

} // namespace engine
