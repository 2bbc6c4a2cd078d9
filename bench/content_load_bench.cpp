// Loading a scene the size of the game's "Main": about 2000 objects in 20 included level files,
// most of them inactive, a third of them template clones, each with a behaviour and references.
#include "engine/content/ContentLoader.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeRegistry.h"
#include "engine/runtime/Engine.h"
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace
{
// Has no per-frame hooks, so it adds fields to fill but no frame work. A Stone sets none of them
// and keeps the defaults below: mass 1, points 0, no target.
class Piece : public engine::Behaviour
{
public:
    float mass = 1.0f;
    int points = 0;
    std::string label;
    engine::Ref<engine::SceneObject> target;
};

constexpr int kLevels = 20;
// A group comes to five objects: Group, Plank, Stone, the Bottle clone and its Cap. So 20 x 30
// groups give 3000, plus the level roots and "Levels".
constexpr int kPerLevel = 30; ///< groups of three objects plus a clone per group

// Registers the behaviour, writes the files and returns the content folder's path. The type must
// be registered before a scene is built, since the JSON names it and its fields by these strings.
std::string MakeContent()
{
    engine::TypeRegistry::Get()
        .Register<Piece>("BenchPiece")
        .Field("mass", &Piece::mass)
        .Field("points", &Piece::points)
        .Field("label", &Piece::label)
        .Field("target", &Piece::target);
    std::string pattern = std::filesystem::temp_directory_path().string() + "/topple-bench-XXXXXX";
    // mkdtemp replaces the X's in place, so it needs the writable buffer. The content sits one
    // folder below the unique one, which is why the cleanup removes the parent.
    std::filesystem::path dir = std::filesystem::path(mkdtemp(pattern.data())) / "content";
    std::filesystem::create_directories(dir / "scenes");
    std::filesystem::create_directories(dir / "levels");
    std::filesystem::create_directories(dir / "templates");
    // The targets are relative to the template, as a clone's full path differs from group to
    // group. The temporary stream closes at the end of the statement, so the file is complete
    // before anything reads it.
    std::ofstream(dir / "templates/Bottle.json")
        << R"({"name": "Bottle", "components": [{"type": "BenchPiece", "mass": 0.5, "target": "./Cap"}],
              "children": [{"name": "Cap", "components": [{"type": "BenchPiece", "target": "."}]}]})";
    std::string scene = R"({"scene": "Main", "objects": [{"name": "Levels", "children": [)";
    for (int l = 0; l < kLevels; ++l)
    {
        std::string level = "{\"name\": \"Level" + std::to_string(l) +
                            "\", \"active\": " + (l == 0 ? "true" : "false") + ", \"children\": [";
        for (int i = 0; i < kPerLevel; ++i)
        {
            std::string n = std::to_string(i);
            std::string path = "Levels/Level" + std::to_string(l) + "/Group" + n;
            // Group and Plank target each other by full path, such as
            // "Levels/Level3/Group7/Plank", so whichever is built first refers to an object that
            // does not exist yet. The clone overrides only its root's points, with 5.
            level += (i ? "," : "") + std::string("{\"name\": \"Group") + n + "\", \"position\": [" + n +
                     ", 1.5], \"components\": [{\"type\": \"BenchPiece\", \"points\": " + n +
                     ", \"label\": \"g\"," + " \"target\": \"" + path + "/Plank\"}], \"children\": [" +
                     "{\"name\": \"Plank\", \"rotation\": 90, \"scale\": [2, 0.25], \"components\": " +
                     "[{\"type\": \"BenchPiece\", \"mass\": 3, \"target\": \"" + path + "\"}]}," +
                     "{\"name\": \"Stone\", \"tag\": \"Breakable\", \"components\": [{\"type\": "
                     "\"BenchPiece\"}]}," +
                     "{\"template\": \"Bottle\", \"name\": \"B" + n + "\", \"position\": [0, 2]," +
                     " \"set\": {\"BenchPiece\": {\"points\": 5}}}]}";
        }
        std::ofstream(dir / ("levels/" + std::to_string(l) + ".json")) << level << "]}";
        scene += (l ? "," : "") + std::string("{\"include\": \"levels/") + std::to_string(l) + ".json\"}";
    }
    // Closes the children, the "Levels" object, the object list and the scene, in that order.
    std::ofstream(dir / "scenes/Main.json") << scene << "]}]}";
    return dir.string();
}

/// The synthetic content folder, made once and removed when the program ends.
struct TempContent
{
    std::string dir = MakeContent();
    ~TempContent() { std::filesystem::remove_all(std::filesystem::path(dir).parent_path()); }
};

const std::string& ContentDir()
{
    // Built on the first call only, so both benchmarks share one folder and the type is registered
    // once.
    static TempContent content;
    return content.dir;
}

/// A fresh library each time: reading and parsing every file, then building.
void BM_LoadMainFirstTime(benchmark::State& state)
{
    engine::Engine e({});
    size_t objects = 0;
    for (auto _ : state)
    {
        engine::ContentLibrary library(ContentDir());
        engine::Scene scene("Main");
        // Scene and library are destroyed at the end of each iteration, scene first, so their
        // teardown counts in the time.
        library.BuildScene(scene, "Main");
        objects = scene.GetObjects().size();
    }
    state.counters["objects"] = static_cast<double>(objects);
}
BENCHMARK(BM_LoadMainFirstTime)->Unit(benchmark::kMillisecond);

/// The library kept across loads, as in the game: building from the parsed files.
void BM_LoadMainCached(benchmark::State& state)
{
    engine::Engine e({});
    engine::ContentLibrary library(ContentDir());
    {
        engine::Scene warm("Main");
        // An untimed build, so that the files are already parsed when the loop starts. The block
        // drops this scene before timing begins.
        library.BuildScene(warm, "Main");
    }
    size_t objects = 0;
    for (auto _ : state)
    {
        engine::Scene scene("Main");
        library.BuildScene(scene, "Main");
        objects = scene.GetObjects().size();
    }
    state.counters["objects"] = static_cast<double>(objects);
}
BENCHMARK(BM_LoadMainCached)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
