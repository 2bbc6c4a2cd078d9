#ifdef __EMSCRIPTEN__
#include "engine/device/BrowserServices.h"
#include "engine/device/UrlOpener.h"
#include <emscripten.h>

namespace
{
// clang-format off
EM_JS(int, topple_online, (), { return navigator.onLine ? 1 : 0; });
// "noopener": the new tab gets no handle on the game's page.
EM_JS(void, topple_open_tab, (const char* url), {
    window.open(UTF8ToString(url), "_blank", "noopener");
});
// clang-format on
} // namespace

namespace engine
{

bool BrowserReachability::IsReachable()
{
    return topple_online() != 0;
}

bool BrowserUrlOpener::Open(const std::string& url)
{
    if (!IsOpenableUrl(url))
        return false;
    // With "noopener" the browser gives back no window even when the tab opened, so a blocked
    // pop-up cannot be told from an opened one: the attempt counts.
    topple_open_tab(url.c_str());
    return true;
}

} // namespace engine
#endif
