// Loading the game scene "Main" with all its level objects (inactive until the level start-up
// switches one on), from the shipped content. Target: at most 30 ms a load.
#include "engine/content/ContentLoader.h"
#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/EngineTypes.h"
#include "game/GameTypes.h"
#include <benchmark/benchmark.h>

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

/// First load in a process: reading and parsing every file, then building.
static void BM_LoadMainCold(benchmark::State& state)
{
    Setup();
    for (auto _ : state)
    {
        engine::ContentLibrary content(TOPPLE_SOURCE_DIR "/content");
        engine::Engine e({});
        content.Install(e);
        e.LoadScene("Main");
        benchmark::DoNotOptimize(e.GetScene().GetObjects().size());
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
    content.Install(e);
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

BENCHMARK_MAIN();
