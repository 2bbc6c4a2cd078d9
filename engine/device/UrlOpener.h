#pragma once
#include "engine/device/Device.h"
#include <string>
#include <sys/types.h>
#include <vector>

namespace engine
{

/// Whether a link may be handed to the platform's opener: an http, https, market or itms-apps
/// link of printable ASCII without spaces, at most 4096 bytes, with something after the scheme.
bool IsOpenableUrl(const std::string& url);

/// Opens links with a desktop opener program (xdg-open), started directly with the link as its
/// only argument; no shell ever sees the link. Finished openers are reaped on the next call.
class SpawnUrlOpener : public IUrlOpener
{
public:
    explicit SpawnUrlOpener(std::string program = "xdg-open") : m_program(std::move(program)) {}
    ~SpawnUrlOpener() override;
    /// False when the link is not openable or the program could not be started.
    bool Open(const std::string& url) override;
    /// Waits for every started opener to finish (tests, shutdown).
    void WaitForChildren();

private:
    void ReapFinished();
    std::string m_program;
    std::vector<pid_t> m_children;
};

} // namespace engine
