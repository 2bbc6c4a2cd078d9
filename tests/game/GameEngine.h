#pragma once
#include "engine/prefs/PrefStore.h"
#include "engine/runtime/Engine.h"
#include "game/progress/StoreBinding.h"
#include <utility>

namespace game_test
{

/// A headless engine for the game's tests, the game's progress layer bound to its store.
struct GameEngine : engine::Engine
{
    explicit GameEngine(engine::EngineServices services = {}) : engine::Engine(std::move(services)), store(GetPrefs()) {}
    game::StoreBinding store;
};

} // namespace game_test
