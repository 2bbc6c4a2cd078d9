#include "app/FileWatch.h"

namespace app
{

bool FileWatch::Changed(const std::string& path, double nowSeconds)
{
    std::error_code ec;
    std::filesystem::file_time_type time = std::filesystem::last_write_time(path, ec);
    std::optional<std::filesystem::file_time_type> seen;
    if (!ec)
        seen = time;
    const bool samePath = m_looked && path == m_path;
    const bool changed = samePath && seen && seen != m_time;
    m_looked = true;
    m_lastLook = nowSeconds;
    m_path = path;
    // A file that is gone keeps the time it had, so that it counts as changed when it comes back
    // written anew, and not when it comes back untouched.
    if (seen || !samePath)
        m_time = seen;
    return changed;
}

} // namespace app
