/*
 * Gives two objects a one-second routine and a one-second scheduled call each, then loads another
 * scene halfway through. The object marked to persist must finish both on time, and the other
 * object's must vanish from the scheduler.
 */
#include "engine/core/Behaviour.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeRegistry.h"
#include "engine/runtime/Engine.h"
#include <gtest/gtest.h>

namespace
{
/// Counts what its routine and its scheduled call did.
class Ticker : public engine::Behaviour
{
public:
    void Tick() { ++ticks; }
    engine::Routine Later()
    {
        co_await engine::WaitSeconds{1.0f};
        ++resumed;
    }
    int ticks = 0;
    int resumed = 0;
};

Ticker* MakeTicker(engine::Engine& e, const std::string& name)
{
    engine::SceneObject* o = e.GetScene().CreateObject(name);
    auto* t = static_cast<Ticker*>(o->AddComponent(std::make_unique<Ticker>(), "SceneLoadTicker"));
    engine::Scene::Activate({o});
    t->StartRoutine(t->Later());
    t->Invoke("Tick", 1.0f);
    return t;
}
} // namespace

TEST(SceneLoad, ObjectsKeptAcrossTheLoadKeepTheirRoutinesAndCallsTheOthersLoseThem)
{
    engine::TypeRegistry::Get().Register<Ticker>("SceneLoadTicker").Op("Tick", &Ticker::Tick);
    engine::Engine e{{}};
    // Builds nothing and reports success, so the scenes hold just what the test puts in them.
    e.SetSceneBuilder([](engine::Scene&, const std::string&) { return true; });
    e.LoadScene("First");
    Ticker* kept = MakeTicker(e, "kept");
    MakeTicker(e, "gone");
    e.DontDestroyOnLoad(kept->GetSceneObject());
    e.RunFrame(0.5f);
    e.LoadScene("Second");
    EXPECT_EQ(e.GetScheduler().RunningRoutines(), 1u);
    EXPECT_EQ(e.GetScheduler().PendingCalls(), 1u);
    // 0.5 s before the load and 0.6 s after make 1.1 s, past the one-second waits. Had the load
    // restarted them, 0.6 s would not be enough.
    e.RunFrame(0.6f);
    EXPECT_EQ(kept->resumed, 1);
    EXPECT_EQ(kept->ticks, 1);
}
