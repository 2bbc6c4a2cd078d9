#include "game/progress/StoreBinding.h"
#include "engine/core/Log.h"
#include <cstdio>
#include <cstdlib>

namespace game
{

namespace
{
// One per run: the game's rules make the progress layer static, and the store is the app's.
engine::IPrefStore* g_store = nullptr;
} // namespace

StoreBinding::StoreBinding(engine::IPrefStore& store) : m_previous(g_store) { g_store = &store; }

StoreBinding::~StoreBinding() { g_store = m_previous; }

engine::IPrefStore& StoreBinding::Current()
{
    if (!g_store)
    {
        // Also straight to stderr: a quiet log (tests, benchmarks) would hide why the run ends.
        const char* why = "the progress store was used before one was bound (StoreBinding)";
        engine::Log::Line(why);
        std::fprintf(stderr, "%s\n", why);
        std::abort();
    }
    return *g_store;
}

} // namespace game
