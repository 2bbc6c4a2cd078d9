#pragma once
#include "../GameFixture.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collision2D.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/EngineTypes.h"
#include "game/GameTypes.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace targets_test
{

/// An empty headless scene, the game's types registered, log lines collected. Objects are made in
/// code; contacts are handed to a component as the physics step would.
struct TargetsTest : game_test::GameFixture
{
    TargetsTest() { e.LoadScene("Targets"); }

    engine::Scene& S() { return e.GetScene(); }
    /// A fresh empty scene; what was made before is gone.
    void Reload()
    {
        m_built.clear();
        e.LoadScene("Targets");
    }

    /// An object with a tag; with `active` false it stays off when Start() runs.
    engine::SceneObject* Make(const std::string& name, const std::string& tag = "Untagged",
                              engine::SceneObject* parent = nullptr, bool active = true)
    {
        engine::SceneObject* o = S().CreateObject(name, parent);
        o->tag = tag;
        o->SetActiveFlagNoHooks(active);
        m_built.push_back(o);
        return o;
    }
    /// Runs the hooks of everything made so far, then one frame (OnStart).
    void Start()
    {
        engine::Scene::Activate(m_built);
        m_built.clear();
        Run(1);
    }
    void Run(int frames)
    {
        for (int i = 0; i < frames; ++i)
            e.RunFrame(1.0f / 60.0f);
    }
    void RunSeconds(float seconds) { Run(static_cast<int>(seconds * 60.0f + 0.5f)); }

    /// A contact with `other` delivered to `receiver`, as after a physics step.
    static void Touch(engine::Component& receiver, engine::SceneObject& other,
                      engine::Vec2 relativeVelocity = {})
    {
        engine::Collision2D c;
        c.gameObject = &other;
        c.relativeVelocity = relativeVelocity;
        receiver.OnContactBegin(c);
    }

    /// Clip names played so far, in order.
    std::vector<std::string> Sounds() const
    {
        std::vector<std::string> out;
        for (const auto& p : const_cast<game_test::GameEngine&>(e).GetAudio().GetPlayed())
            out.push_back(p.clip);
        return out;
    }

private:
    std::vector<engine::SceneObject*> m_built;
};

} // namespace targets_test
