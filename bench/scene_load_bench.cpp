// Loading the game scene "Main" with all its level objects (inactive until the level start-up
// switches one on), from the shipped content. Target: at most 30 ms a load.
// Loading the menu scene "MainMenu" (121 level buttons with their stars and locks, the shop, the
// panels) and running its first frame (stars, locks, prices): a few ms.
#include "engine/content/ContentLoader.h"
#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/EngineTypes.h"
#include "game/GameTypes.h"
#include "game/menu/MenuPages.h"
#include "engine/runtime/ContentInstall.h"
#include "game/progress/StoreBinding.h"
#include <benchmark/benchmark.h>

#include <memory>

static void Setup()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    engine::Log::SetQuiet(true);
    engine::RegisterEngineTypes();
    game::RegisterGameTypes();
}

/// A cold round's content, engine and store; the round ends the timing before they go, because
/// their teardown is paid when the game quits, not when it loads.
struct ColdRound
{
    engine::ContentLibrary content{TOPPLE_SOURCE_DIR "/content"};
    engine::Engine e{{}};
    game::StoreBinding store{e.GetPrefs()};
};

/// First load in a process: reading and parsing every file, then building.
static void BM_LoadMainCold(benchmark::State& state)
{
    Setup();
    for (auto _ : state)
    {
        auto round = std::make_unique<ColdRound>();
        engine::InstallContent(round->content, round->e);
        round->e.LoadScene("Main");
        benchmark::DoNotOptimize(round->e.GetScene().GetObjects().size());
        state.PauseTiming();
        round.reset();
        state.ResumeTiming();
    }
    state.SetLabel("objects built per load");
}
BENCHMARK(BM_LoadMainCold)->Unit(benchmark::kMillisecond);

/// A reload (retry, next level): the files are parsed already.
static void BM_ReloadMain(benchmark::State& state)
{
    Setup();
    engine::ContentLibrary content(TOPPLE_SOURCE_DIR "/content");
    engine::Engine e({});
    game::StoreBinding store(e.GetPrefs());
    engine::InstallContent(content, e);
    e.LoadScene("Main");
    size_t objects = e.GetScene().GetObjects().size();
    for (auto _ : state)
    {
        e.LoadScene("Main");
        benchmark::DoNotOptimize(e.GetScene().GetObjects().size());
    }
    state.counters["objects"] = static_cast<double>(objects);
}
BENCHMARK(BM_ReloadMain)->Unit(benchmark::kMillisecond);

/// The game opening on the menu: reading and parsing its files, building it, its first frame.
static void BM_LoadMenuCold(benchmark::State& state)
{
    Setup();
    for (auto _ : state)
    {
        auto round = std::make_unique<ColdRound>();
        engine::InstallContent(round->content, round->e);
        game::MenuPages::ForgetVisits();
        round->e.LoadScene("MainMenu");
        round->e.RunFrame(1.0f / 60.0f);
        benchmark::DoNotOptimize(round->e.GetScene().GetObjects().size());
        state.PauseTiming();
        round.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadMenuCold)->Unit(benchmark::kMillisecond);

/// Back to the menu from a level (the files are parsed already): the build and its first frame.
static void BM_ReturnToMenu(benchmark::State& state)
{
    Setup();
    engine::ContentLibrary content(TOPPLE_SOURCE_DIR "/content");
    engine::Engine e({});
    game::StoreBinding store(e.GetPrefs());
    engine::InstallContent(content, e);
    e.LoadScene("MainMenu");
    e.RunFrame(1.0f / 60.0f);
    size_t objects = e.GetScene().GetObjects().size();
    for (auto _ : state)
    {
        e.LoadScene("MainMenu");
        e.RunFrame(1.0f / 60.0f);
        benchmark::DoNotOptimize(e.GetScene().GetObjects().size());
    }
    state.counters["objects"] = static_cast<double>(objects);
}
BENCHMARK(BM_ReturnToMenu)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
