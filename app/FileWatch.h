#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace app
{

/// Notices that a file was written, by its modification time, looking at it no more often than
/// every `intervalSeconds` (once a frame would be a needless system call 60 times a second).
class FileWatch
{
public:
    explicit FileWatch(double intervalSeconds = 0.5) : m_interval(intervalSeconds) {}

    /// Whether a look is due at `nowSeconds` (any steady clock): the interval has passed since the
    /// last look, or there was none.
    bool Due(double nowSeconds) const { return !m_looked || nowSeconds >= m_lastLook + m_interval; }

    /// Looks at `path` now: true when it is the path of the last look and its modification time
    /// differs from what that look saw (a file that comes back after a save that removed it
    /// counts; one that is gone does not, until it is back). A new path only starts the watch.
    bool Changed(const std::string& path, double nowSeconds);

private:
    double m_interval;
    bool m_looked = false;
    double m_lastLook = 0.0;
    std::string m_path;
    std::optional<std::filesystem::file_time_type> m_time;
};

} // namespace app
