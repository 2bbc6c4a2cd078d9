// The preference store's write and read times, with the tail that a player could feel: p50, p99 and
// the slowest of 10,000 committed writes (a frame at 60 Hz is 16,700 us).
#include "engine/prefs/SqlitePrefStore.h"
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <filesystem>
#include <sqlite3.h>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace
{

/// A fresh store in a folder of its own under /tmp, removed afterwards.
struct TempStore
{
    TempStore()
    {
        char pattern[] = "/tmp/topple-store-bench-XXXXXX";
        dir = mkdtemp(pattern);
        path = (dir / "prefs.sqlite").string();
        store = engine::SqlitePrefStore::Open(path);
    }
    ~TempStore()
    {
        store.reset();
        fs::remove_all(dir);
    }
    void ReportCheckpoints(benchmark::State& state)
    {
        auto* sqlite = dynamic_cast<engine::SqlitePrefStore*>(store.get());
        if (!sqlite)
            return state.SkipWithError("the store fell back to memory");
        auto stats = sqlite->GetCheckpointStats();
        state.counters["bg_checkpoints"] = stats.passes;
        state.counters["held_off"] = stats.heldOff;
    }

    fs::path dir;
    std::string path;
    std::unique_ptr<engine::IPrefStore> store;
};

/// Times `op` once per iteration (after an untimed `prepare`) and reports p50, p99 and max in
/// microseconds.
template <class Op, class Prepare = void (*)()>
void Measure(
    benchmark::State& state, Op op, Prepare prepare = [] {})
{
    std::vector<double> us;
    us.reserve(static_cast<size_t>(state.max_iterations));
    long i = 0;
    for (auto _ : state)
    {
        prepare();
        Clock::time_point t0 = Clock::now();
        op(i++);
        us.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
    }
    std::sort(us.begin(), us.end());
    auto at = [&](double q) { return us[static_cast<size_t>(q * static_cast<double>(us.size() - 1))]; };
    state.counters["p50_us"] = at(0.50);
    state.counters["p99_us"] = at(0.99);
    state.counters["max_us"] = us.back();
    state.counters["over_2ms"] =
        static_cast<double>(std::count_if(us.begin(), us.end(), [](double t) { return t > 2000.0; }));
}

void BM_WriteOneKey(benchmark::State& state)
{
    TempStore t;
    std::uintmax_t walMax = 0;
    Measure(state,
            [&](long i)
            {
                t.store->SetInt("Coins", static_cast<int>(i));
                std::error_code ec;
                walMax = std::max(walMax, fs::file_size(t.path + "-wal", ec));
            });
    state.counters["wal_max_kb"] = static_cast<double>(walMax) / 1024.0;
    t.ReportCheckpoints(state);
}
BENCHMARK(BM_WriteOneKey)->Iterations(10000)->Unit(benchmark::kMicrosecond);

/// The same with a pause between writes, as a game that writes during play would leave.
void BM_WriteOneKeyPaced(benchmark::State& state)
{
    TempStore t;
    std::uintmax_t walMax = 0;
    Measure(
        state,
        [&](long i)
        {
            t.store->SetInt("Coins", static_cast<int>(i));
            std::error_code ec;
            walMax = std::max(walMax, fs::file_size(t.path + "-wal", ec));
        },
        [] { std::this_thread::sleep_for(std::chrono::microseconds(200)); });
    state.counters["wal_max_kb"] = static_cast<double>(walMax) / 1024.0;
    t.ReportCheckpoints(state);
}
BENCHMARK(BM_WriteOneKeyPaced)->Iterations(10000)->Unit(benchmark::kMicrosecond);

void BM_WriteNewKeys(benchmark::State& state)
{
    TempStore t;
    std::uintmax_t walMax = 0;
    Measure(state,
            [&](long i)
            {
                t.store->SetString("Level" + std::to_string(i), "cleared");
                std::error_code ec;
                walMax = std::max(walMax, fs::file_size(t.path + "-wal", ec));
            });
    state.counters["wal_max_kb"] = static_cast<double>(walMax) / 1024.0;
    t.ReportCheckpoints(state);
}
BENCHMARK(BM_WriteNewKeys)->Iterations(10000)->Unit(benchmark::kMicrosecond);

void BM_ReadInt(benchmark::State& state)
{
    TempStore t;
    for (int i = 0; i < 100; ++i)
        t.store->SetInt("Key" + std::to_string(i), i);
    t.store->SetInt("Coins", 42);
    Measure(state, [&](long) { benchmark::DoNotOptimize(t.store->GetInt("Coins")); });
}
BENCHMARK(BM_ReadInt)->Iterations(10000)->Unit(benchmark::kMicrosecond);

void BM_ReadString(benchmark::State& state)
{
    TempStore t;
    t.store->SetString("Name", "Bo");
    Measure(state, [&](long) { benchmark::DoNotOptimize(t.store->GetString("Name")); });
}
BENCHMARK(BM_ReadString)->Iterations(10000)->Unit(benchmark::kMicrosecond);

/// The scene-load checkpoint after a level's worth of writes.
void BM_CheckpointAfter100Writes(benchmark::State& state)
{
    TempStore t;
    int n = 0;
    Measure(
        state, [&](long) { t.store->Checkpoint(); },
        [&]
        {
            for (int i = 0; i < 100; ++i)
                t.store->SetInt("Key" + std::to_string(i), n++);
        });
}
BENCHMARK(BM_CheckpointAfter100Writes)->Iterations(200)->Unit(benchmark::kMicrosecond);

/// What one write cost before each row carried its sum and each commit refreshed the backup: the
/// same upsert on a bare SQLite file with the store's settings, one transaction a write.
void BM_WriteOneKeyBareSqlite(benchmark::State& state)
{
    TempStore t;
    t.store.reset();
    sqlite3* db = nullptr;
    sqlite3_open((t.dir / "bare.sqlite").c_str(), &db);
    sqlite3_exec(db,
                 "PRAGMA page_size=1024; PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"
                 "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value) WITHOUT ROWID",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* put = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO prefs VALUES('Coins', 'int', ?1) ON CONFLICT(key) DO UPDATE SET "
                       "type = excluded.type, value = excluded.value",
                       -1, &put, nullptr);
    Measure(state,
            [&](long i)
            {
                sqlite3_bind_int(put, 1, static_cast<int>(i));
                sqlite3_step(put);
                sqlite3_reset(put);
            });
    sqlite3_finalize(put);
    sqlite3_close(db);
}
BENCHMARK(BM_WriteOneKeyBareSqlite)->Iterations(10000)->Unit(benchmark::kMicrosecond);

/// A store of the size a player who has seen every level leaves (some 400 keys).
void FillLikeAFinishedGame(engine::IPrefStore& store)
{
    store.Batch(
        [&]
        {
            for (int i = 0; i < 380; ++i)
                store.SetInt("Stars" + std::to_string(i), 3);
            for (int i = 0; i < 20; ++i)
                store.SetString("Setting" + std::to_string(i), "value");
        });
}

/// A reward: four counters in one batch (one commit, one backup).
void BM_RewardBatch(benchmark::State& state)
{
    TempStore t;
    FillLikeAFinishedGame(*t.store);
    Measure(state,
            [&](long)
            {
                t.store->Batch(
                    [&]
                    {
                        t.store->AddInt("Coins", 25);
                        t.store->AddInt("Score", 10);
                        t.store->AddInt("Cash", 50);
                        t.store->AddInt("TotalReward", 100);
                    });
            });
}
BENCHMARK(BM_RewardBatch)->Iterations(2000)->Unit(benchmark::kMicrosecond);

/// One write into a full store: the backup copies every page of it.
void BM_WriteOneKeyFullStore(benchmark::State& state)
{
    TempStore t;
    FillLikeAFinishedGame(*t.store);
    Measure(state, [&](long i) { t.store->SetInt("Coins", static_cast<int>(i)); });
}
BENCHMARK(BM_WriteOneKeyFullStore)->Iterations(2000)->Unit(benchmark::kMicrosecond);

/// Start-up: opening a full store (quick check, every row's sum, the backup's generation).
void BM_OpenFullStore(benchmark::State& state)
{
    TempStore t;
    FillLikeAFinishedGame(*t.store);
    t.store.reset();
    Measure(state, [&](long) { t.store = engine::SqlitePrefStore::Open(t.path); }, [&] { t.store.reset(); });
}
BENCHMARK(BM_OpenFullStore)->Iterations(200)->Unit(benchmark::kMicrosecond);

/// The same file opened by bare SQLite with the quick check the store always ran.
void BM_OpenFullStoreBareSqlite(benchmark::State& state)
{
    TempStore t;
    FillLikeAFinishedGame(*t.store);
    t.store.reset();
    Measure(state,
            [&](long)
            {
                sqlite3* db = nullptr;
                sqlite3_open_v2(t.path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
                sqlite3_exec(db, "PRAGMA quick_check; SELECT count(*) FROM prefs", nullptr, nullptr, nullptr);
                sqlite3_close(db);
            });
}
BENCHMARK(BM_OpenFullStoreBareSqlite)->Iterations(200)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
