/*
 * Checks links against a short list of schemes and hands the accepted ones to an external program.
 * Each successful start adds a process id to a list, and later calls collect the finished ones
 * from it without blocking, so they do not stay behind as zombies.
 */
#include "engine/device/UrlOpener.h"
#include <algorithm>
#include <cctype>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace engine
{

bool IsOpenableUrl(const std::string& url)
{
    if (url.size() > 4096)
        return false;
    for (unsigned char c : url)
        if (c <= 0x20 || c >= 0x7f)
            return false;
    size_t colon = url.find(':');
    // A colon in the last place, as in "market:", leaves nothing to open and is refused too.
    if (colon == std::string::npos || colon + 1 == url.size())
        return false;
    std::string scheme = url.substr(0, colon);
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    bool web = scheme == "http" || scheme == "https";
    bool store = scheme == "market" || scheme == "itms-apps";
    if (!web && !store)
        return false;
    // A web link needs a host: "https://x", not "https:" or "https:/x".
    return !web || (url.compare(colon, 3, "://") == 0 && url.size() > colon + 3);
}

SpawnUrlOpener::~SpawnUrlOpener()
{
    ReapFinished();
}

void SpawnUrlOpener::ReapFinished()
{
    // With WNOHANG, waitpid gives 0 only while the child still runs. A pid means it was just
    // reaped and -1 that it can't be waited for, so both leave the list.
    std::erase_if(m_children,
                  [](pid_t pid)
                  {
                      int status = 0;
                      return waitpid(pid, &status, WNOHANG) != 0;
                  });
}

void SpawnUrlOpener::WaitForChildren()
{
    for (pid_t pid : m_children)
    {
        int status = 0;
        waitpid(pid, &status, 0);
    }
    m_children.clear();
}

bool SpawnUrlOpener::Open(const std::string& url)
{
    ReapFinished();
    if (!IsOpenableUrl(url))
        return false;
    // argv needs writable char pointers, hence the local copies, which must outlive the spawn
    // call.
    std::string program = m_program, link = url;
    char* argv[] = {program.data(), link.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, m_program.c_str(), nullptr, nullptr, argv, environ) != 0)
        return false;
    m_children.push_back(pid);
    return true;
}

} // namespace engine
