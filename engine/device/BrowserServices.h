#pragma once
#include "engine/device/Device.h"

namespace engine
{

/// The browser's own report of its network (navigator.onLine); web builds only.
class BrowserReachability : public IReachability
{
public:
    bool IsReachable() override;
    /// A flag the browser keeps: asked every frame, so the game sees the network back at once.
    bool IsCheap() const override { return true; }
};

/// Opens links in a new tab of the browser; web builds only. The link reaches the page's script
/// as a string argument, never as code.
class BrowserUrlOpener : public IUrlOpener
{
public:
    /// False when the link is not openable (IsOpenableUrl).
    bool Open(const std::string& url) override;
};

} // namespace engine
