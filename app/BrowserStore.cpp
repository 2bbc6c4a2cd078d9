/*
 * Links the game's store to the web page's script: one function has the page save its copy,
 * another picks the store that topple_pref reads. In other builds both are empty.
 */
#include "app/BrowserStore.h"
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <nlohmann/json.hpp>
#include <string>
#endif

namespace app
{

#ifdef __EMSCRIPTEN__
namespace
{
engine::IPrefStore* g_shown = nullptr;
}

void FlushStoreToBrowser()
{
    EM_ASM({ Module["toppleStore"].flush(); });
}

void ShowStoreToBrowser(engine::IPrefStore* store)
{
    // Only the pointer is kept, so the store must outlive the page's reads; with null, topple_pref
    // answers "null".
    g_shown = store;
}

/// The stored value of `key` as JSON ("null" when missing), for the page's script.
extern "C" EMSCRIPTEN_KEEPALIVE const char* topple_pref(const char* key)
{
    // Static, so the returned pointer outlives the call; the next call overwrites the text.
    static std::string text;
    text = "null";
    if (g_shown && g_shown->HasKey(key))
    {
        for (const engine::PrefEntry& entry : g_shown->List())
            if (entry.key == key)
                text = std::visit([](const auto& v) { return nlohmann::json(v).dump(); }, entry.value);
    }
    return text.c_str();
}
#else
void FlushStoreToBrowser() {}
void ShowStoreToBrowser(engine::IPrefStore*) {}
#endif

} // namespace app
