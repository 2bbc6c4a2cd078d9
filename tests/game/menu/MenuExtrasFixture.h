#pragma once
#include "../GameFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/EngineTypes.h"
#include "game/GameTypes.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace testing_support
{

/// An engine with an empty scene, the game's types and the log lines collected.
struct MenuExtrasFixture : game_test::GameFixture
{
    std::vector<std::string>& logLines = log;

    MenuExtrasFixture()
    {
        e.LoadScene("Menu");
        logLines.clear(); // the empty scene's own note
    }

    /// A new active object, under `parent` when given.
    engine::SceneObject* Make(const std::string& name, engine::SceneObject* parent = nullptr)
    {
        engine::SceneObject* o = e.GetScene().CreateObject(name, parent);
        engine::Scene::Activate({o});
        return o;
    }
    void Frame() { e.RunFrame(1.0f / 60.0f); }
};

} // namespace testing_support
