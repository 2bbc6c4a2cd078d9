/*
 * Opens the lock file and polls for an exclusive flock until it succeeds, fails for good or runs
 * out of time, leaving either the held flag or a reason. The open descriptor carries the lock.
 */
#include "engine/prefs/StoreLock.h"
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <thread>
#include <unistd.h>

namespace engine
{

StoreLock::StoreLock(const std::string& path, int waitMs)
{
    m_fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (m_fd < 0)
        m_fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC); // a lock needs no write access
    if (m_fd < 0)
    {
        m_why = std::string("cannot create ") + path + " (" + std::strerror(errno) + ")";
        return;
    }
    auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
    for (;;)
    {
        // Non-blocking, because a blocking flock has no time limit. The deadline is checked after
        // the attempt, so even a wait of 0 tries once.
        if (::flock(m_fd, LOCK_EX | LOCK_NB) == 0)
        {
            m_held = true;
            return;
        }
        if (errno != EWOULDBLOCK && errno != EINTR)
        {
            // A file system without locks (or a build whose files have none): one copy is all there is.
            m_held = errno == ENOSYS || errno == ENOLCK || errno == EOPNOTSUPP;
            if (!m_held)
                m_why = std::string("cannot lock ") + path + " (" + std::strerror(errno) + ")";
            return;
        }
        if (std::chrono::steady_clock::now() >= until)
        {
            m_why = "another copy of the game is using it";
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

StoreLock::~StoreLock()
{
    // Closing the descriptor releases the lock; the file itself stays for the next run.
    if (m_fd >= 0)
        ::close(m_fd);
}

} // namespace engine
