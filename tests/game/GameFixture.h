#pragma once
#include "GameEngine.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/Log.h"
#include "engine/runtime/ContentInstall.h"
#include "engine/runtime/EngineTypes.h"
#include "game/ClassWideFlags.h"
#include "game/GameTypes.h"
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace game_test
{

/// What a test of the game starts from: the engine's and the game's types registered, every
/// class-wide flag as a new run has it, the log quiet and its lines collected in `log`, and a
/// headless engine (services as given) with the progress layer bound to its store.
struct GameFixture : ::testing::Test
{
    std::optional<engine::ContentLibrary> library; // outlives the engine
    GameEngine e;
    std::vector<std::string> log;

    explicit GameFixture(engine::EngineServices services = {}) : e(std::move(services))
    {
        engine::RegisterEngineTypes();
        game::RegisterGameTypes();
        game::ResetClassWideFlags();
        engine::Log::SetQuiet(true);
        engine::Log::SetSink([this](const std::string& line) { log.push_back(line); });
    }
    ~GameFixture() override { engine::Log::SetSink(nullptr); }

    /// Makes the content folder the engine's scenes and templates.
    engine::ContentLibrary& UseContent(const std::string& dir)
    {
        library.emplace(dir);
        engine::InstallContent(*library, e);
        return *library;
    }
};

} // namespace game_test
