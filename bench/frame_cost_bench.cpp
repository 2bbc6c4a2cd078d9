// What a frame of play costs, and whether it follows what is switched on rather than what the scene
// holds. Main level 1 waiting for its first shot, headless, one frame of 0.02 s (exactly one
// physics step: the "steps" counter, Box2D steps per iteration, says so) per iteration:
//   (a) in the game scene "Main" as shipped, every level of every chapter built and switched off
//       but this one;
//   (b) the same, with the other level objects destroyed: only this level present;
//   (c) (a) with 50,000 more switched-off objects, each with a behaviour of its own;
//   (d) Box2D's world of (b) stepped alone, the same bodies, world and step;
//   (e) the engine's fixed step of (b) alone (RunFixedStep: OnFixedUpdate of what is live, the
//       transforms synced both ways, Box2D's step, contact handlers), no frame around it.
// The level rests: by the time it is measured every body has fallen asleep (the "awake" counter),
// in (b) and in (d) alike, so (d) is Box2D's cost of a step that solves nothing, its floor. The
// "Awake" pair measures (b) and (d) again with sleeping switched off in that world (Box2D's
// SetAllowSleeping(false), for both): the same bodies solved every step, and in the frame their
// poses synced into the transforms.
// Targets: (a) and (c) within 1.1 times (b); (b), and (e), within 3 times (d).
#include "engine/content/ContentLoader.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/PrefStore.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/EngineTypes.h"
#include "game/GameTypes.h"
#include "engine/runtime/ContentInstall.h"
#include "game/progress/StoreBinding.h"
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>
#include <memory>
#include <string>

namespace
{

constexpr float kFrame = 0.02f;

/// A behaviour that would count its frame steps if it ever got one.
class Idle : public engine::Behaviour
{
public:
    static inline long s_steps = 0;
    void OnFixedUpdate() override { ++s_steps; }
    void OnUpdate() override { ++s_steps; }
    void OnLateUpdate() override { ++s_steps; }
};

struct Game
{
    std::unique_ptr<engine::ContentLibrary> content;
    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<game::StoreBinding> store;
};

Game StartLevel1()
{
    static bool registered = false;
    if (!registered)
    {
        registered = true;
        engine::Log::SetQuiet(true);
        engine::RegisterEngineTypes();
        game::RegisterGameTypes();
    }
    Game g;
    g.content = std::make_unique<engine::ContentLibrary>(TOPPLE_SOURCE_DIR "/content");
    g.engine = std::make_unique<engine::Engine>(engine::EngineServices{});
    g.store = std::make_unique<game::StoreBinding>(g.engine->GetPrefs());
    engine::InstallContent(*g.content, *g.engine);
    g.engine->GetPrefs().SetString("CurrentActiveChapter", "Jungle");
    g.engine->GetPrefs().SetInt("Level", 0);
    g.engine->LoadScene("Main");
    // Start-up, the level switched on, the first ball settled in the sling.
    for (int i = 0; i < 150; ++i)
        g.engine->RunFrame(kFrame);
    return g;
}

/// Destroys every level object of every chapter that is switched off: only the level in play stays.
void KeepOnlyTheLevelInPlay(engine::Engine& e)
{
    for (const char* levels : {"chapter1/Levels", "chapter2/Levels", "chapter3/Levels"})
        if (engine::SceneObject* list = e.GetScene().Find(levels))
            for (engine::Transform* level : list->transform.GetChildren())
                if (!level->GetOwner()->IsActiveSelf())
                    e.GetScene().Destroy(level->GetOwner());
    e.RunFrame(kFrame);
}

/// Adds `count` switched-off objects: roots of 50, each object with a behaviour.
void AddInactive(engine::Engine& e, int count)
{
    engine::SceneObject* root = nullptr;
    for (int i = 0; i < count; ++i)
    {
        if (i % 50 == 0)
        {
            root = e.GetScene().CreateObject("Inactive" + std::to_string(i / 50));
            root->SetActive(false);
        }
        engine::SceneObject* o = i % 50 == 0 ? root : e.GetScene().CreateObject("Piece", root);
        o->AddComponent(std::make_unique<Idle>(), "Idle");
    }
}

/// Box2D steps per iteration, bodies, objects: what an iteration measured.
void Counters(benchmark::State& state, engine::Engine& e, uint64_t steps)
{
    const b2World& world = e.GetPhysics().GetWorld();
    int enabled = 0, awake = 0;
    for (const b2Body* b = world.GetBodyList(); b; b = b->GetNext())
    {
        enabled += b->IsEnabled() ? 1 : 0;
        awake += b->IsEnabled() && b->IsAwake() && b->GetType() != b2_staticBody ? 1 : 0;
    }
    size_t active = 0;
    for (auto& o : e.GetScene().GetObjects())
        active += o->IsActiveInHierarchy() ? 1 : 0;
    state.counters["objects"] = static_cast<double>(e.GetScene().GetObjects().size());
    state.counters["active"] = static_cast<double>(active);
    state.counters["bodies"] = static_cast<double>(world.GetBodyCount());
    state.counters["simulated"] = enabled;
    state.counters["awake"] = awake;
    state.counters["steps"] = static_cast<double>(steps) / static_cast<double>(state.iterations());
}

/// Switches sleeping off in the level's world: every body is solved in every step.
void KeepAwake(Game& g)
{
    g.engine->GetPhysics().GetWorld().SetAllowSleeping(false);
}

void RunFrames(benchmark::State& state, Game& g)
{
    const uint64_t before = g.engine->GetPhysics().StepCount();
    for (auto _ : state)
        g.engine->RunFrame(kFrame);
    Counters(state, *g.engine, g.engine->GetPhysics().StepCount() - before);
    if (Idle::s_steps != 0)
        state.SkipWithError("a switched-off behaviour got a frame step");
}

void BM_Level1FrameInMain(benchmark::State& state)
{
    Game g = StartLevel1();
    RunFrames(state, g);
}
BENCHMARK(BM_Level1FrameInMain)->Unit(benchmark::kMicrosecond);

void BM_Level1FrameAlone(benchmark::State& state)
{
    Game g = StartLevel1();
    KeepOnlyTheLevelInPlay(*g.engine);
    RunFrames(state, g);
}
BENCHMARK(BM_Level1FrameAlone)->Unit(benchmark::kMicrosecond);

void BM_Level1FrameInMainWith50kInactive(benchmark::State& state)
{
    Game g = StartLevel1();
    AddInactive(*g.engine, 50000);
    RunFrames(state, g);
}
BENCHMARK(BM_Level1FrameInMainWith50kInactive)->Unit(benchmark::kMicrosecond);

void StepBox2D(benchmark::State& state, Game& g)
{
    b2World& world = g.engine->GetPhysics().GetWorld();
    for (auto _ : state)
        world.Step(kFrame, engine::PhysicsWorld::kVelocityIterations, engine::PhysicsWorld::kPositionIterations);
    Counters(state, *g.engine, state.iterations());
}

void BM_Level1RawBox2DStep(benchmark::State& state)
{
    Game g = StartLevel1();
    KeepOnlyTheLevelInPlay(*g.engine);
    StepBox2D(state, g);
}
BENCHMARK(BM_Level1RawBox2DStep)->Unit(benchmark::kMicrosecond);

void BM_Level1EngineFixedStep(benchmark::State& state)
{
    Game g = StartLevel1();
    KeepOnlyTheLevelInPlay(*g.engine);
    const uint64_t before = g.engine->GetPhysics().StepCount();
    for (auto _ : state)
        g.engine->RunFixedStep();
    Counters(state, *g.engine, g.engine->GetPhysics().StepCount() - before);
}
BENCHMARK(BM_Level1EngineFixedStep)->Unit(benchmark::kMicrosecond);

void BM_Level1FrameAloneAwake(benchmark::State& state)
{
    Game g = StartLevel1();
    KeepOnlyTheLevelInPlay(*g.engine);
    KeepAwake(g);
    RunFrames(state, g);
}
BENCHMARK(BM_Level1FrameAloneAwake)->Unit(benchmark::kMicrosecond);

void BM_Level1RawBox2DStepAwake(benchmark::State& state)
{
    Game g = StartLevel1();
    KeepOnlyTheLevelInPlay(*g.engine);
    KeepAwake(g);
    StepBox2D(state, g);
}
BENCHMARK(BM_Level1RawBox2DStepAwake)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
