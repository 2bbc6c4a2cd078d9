// Any bytes as a content file are loaded or refused with errors; they never crash the loader. The
// input is written into a copy of the shipped content as a scene (scenes/Fuzz.json) and as a
// template (templates/fuzz.json), so what it includes or clones is the game's own content.
#include "engine/content/ContentLoader.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/EngineTypes.h"
#include "game/GameTypes.h"
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{
fs::path g_dir;
std::unique_ptr<engine::Engine> g_engine;

void RemoveCopy()
{
    g_engine.reset();
    std::error_code ec;
    fs::remove_all(g_dir, ec);
}

void Write(const fs::path& file, const uint8_t* data, size_t size)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    std::string pattern = (fs::temp_directory_path() / "topple-fuzz-content-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        std::abort();
    g_dir = pattern;
    fs::copy(TOPPLE_SOURCE_CONTENT_DIR, g_dir, fs::copy_options::recursive);
    std::atexit(RemoveCopy);
    engine::Log::SetQuiet(true);
    engine::RegisterEngineTypes();
    game::RegisterGameTypes();
    // Components may reach the engine while they are made, as in the content check.
    g_engine = std::make_unique<engine::Engine>(engine::EngineServices{});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Write(g_dir / "scenes" / "Fuzz.json", data, size);
    Write(g_dir / "templates" / "fuzz.json", data, size);
    // A new library each time: it keeps every file it parsed.
    engine::ContentLibrary library(g_dir.string());
    std::vector<std::string> errors;
    {
        engine::Scene scene("Fuzz");
        library.LoadScene(scene, "Fuzz", errors);
    }
    {
        engine::Scene scene("template:fuzz");
        library.LoadTemplate(scene, "fuzz", errors, false);
    }
    return 0;
}
