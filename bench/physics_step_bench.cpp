// What a physics step costs in a busy level: 40 dynamic boxes and balls stacked on three static
// platforms, many touching and settling. (a) Box2D's world stepped alone; (b) the same level built
// from engine components, stepped the way the frame loop does it (OnFixedUpdate of every
// component, transform sync both ways, contact dispatch to 20 behaviours); (c) a whole RunFrame of
// 0.02 s, which runs exactly one step plus the per-frame work. Each iteration starts from a fresh
// level and times its first kSteps steps, so the figures cover falling, toppling and resting.
#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/runtime/Engine.h"
#include <algorithm>
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace
{

constexpr int kSteps = 200;
constexpr float kStep = 0.02f;

struct Piece
{
    float x, y;
    bool circle;
};
struct Platform
{
    float x, y, w;
};

const std::vector<Platform>& Platforms()
{
    static const std::vector<Platform> p = {{0, 0, 30}, {-7, 4, 8}, {7, 4, 8}};
    return p;
}

/// 3 platforms x 4 columns x 3 levels, boxes below and a ball on top of each column, slightly off
/// centre so that some roll; and 4 balls dropped from above.
const std::vector<Piece>& Pieces()
{
    static const std::vector<Piece> pieces = []
    {
        std::vector<Piece> out;
        for (const Platform& p : Platforms())
            for (int c = 0; c < 4; ++c)
                for (int l = 0; l < 3; ++l)
                {
                    float x = p.x - 2.25f + 1.5f * c + (l == 2 ? 0.05f * (c + 1) : 0.0f);
                    out.push_back({x, p.y + 0.5f + 0.25f + 0.5f * l, l == 2});
                }
        for (int i = 0; i < 4; ++i)
            out.push_back({-3.0f + 2.0f * i, 9.0f, true});
        return out;
    }();
    return pieces;
}

// (a) -----------------------------------------------------------------------------------------

std::unique_ptr<b2World> BuildRawWorld(std::vector<b2Body*>* pieces = nullptr)
{
    auto w = std::make_unique<b2World>(b2Vec2(0.0f, -9.81f));
    for (const Platform& p : Platforms())
    {
        b2BodyDef bd;
        bd.position = {p.x, p.y};
        b2PolygonShape shape;
        shape.SetAsBox(p.w / 2, 0.5f);
        b2FixtureDef fd;
        fd.shape = &shape;
        fd.friction = 0.4f;
        w->CreateBody(&bd)->CreateFixture(&fd);
    }
    for (const Piece& piece : Pieces())
    {
        b2BodyDef bd;
        bd.type = b2_dynamicBody;
        bd.position = {piece.x, piece.y};
        bd.angularDamping = 0.05f;
        b2Body* b = w->CreateBody(&bd);
        if (pieces)
            pieces->push_back(b);
        b2CircleShape circle;
        circle.m_radius = 0.25f;
        b2PolygonShape box;
        box.SetAsBox(0.25f, 0.25f);
        b2FixtureDef fd;
        fd.shape = piece.circle ? static_cast<b2Shape*>(&circle) : &box;
        fd.friction = 0.4f;
        fd.density = 1.0f;
        b->CreateFixture(&fd);
        b2MassData md;
        b->GetMassData(&md);
        md.I *= 1.0f / md.mass;
        md.mass = 1.0f;
        b->SetMassData(&md);
    }
    return w;
}

void SetPerStep(benchmark::State& state)
{
    // Inverted rate: CPU seconds per step.
    state.counters["per_step"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kSteps,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void RawWorldStep(benchmark::State& state)
{
    for (auto _ : state)
    {
        state.PauseTiming();
        std::unique_ptr<b2World> w = BuildRawWorld();
        state.ResumeTiming();
        for (int i = 0; i < kSteps; ++i)
            w->Step(kStep, engine::PhysicsWorld::kVelocityIterations,
                    engine::PhysicsWorld::kPositionIterations);
        state.PauseTiming();
        w.reset();
        state.ResumeTiming();
    }
    SetPerStep(state);
}
BENCHMARK(RawWorldStep)->Unit(benchmark::kMillisecond);

// (b), (c) ------------------------------------------------------------------------------------

/// Trivial game work in both physics hooks, the way a target or a ball script would look.
struct Watcher : engine::Behaviour
{
    engine::Rigidbody2D* body = nullptr;
    float speedSum = 0.0f;
    int groundHits = 0;
    void OnStart() override { body = GetSceneObject()->GetComponent<engine::Rigidbody2D>(); }
    void OnFixedUpdate() override { speedSum += body->GetVelocity().LengthSquared(); }
    void OnContactBegin(const engine::Collision2D& c) override
    {
        if (c.gameObject->tag == "Ground" && c.relativeVelocity.LengthSquared() > 1.0f)
            ++groundHits;
    }
};

struct EngineLevel
{
    std::optional<engine::Engine> e;
    std::vector<engine::SceneObject*> pieces;
    EngineLevel()
    {
        e.emplace(engine::EngineServices{});
        e->LoadScene("Bench");
        engine::Scene& s = e->GetScene();
        std::vector<engine::SceneObject*> built;
        for (const Platform& p : Platforms())
        {
            engine::SceneObject* o = s.CreateObject("Platform");
            o->tag = "Ground";
            o->transform.localPosition = {p.x, p.y, 0};
            o->AddComponent<engine::BoxCollider2D>("BoxCollider2D")->size = {p.w, 1.0f};
            built.push_back(o);
        }
        int n = 0;
        for (const Piece& piece : Pieces())
        {
            engine::SceneObject* o = s.CreateObject(piece.circle ? "Ball" : "Box");
            o->transform.localPosition = {piece.x, piece.y, 0};
            o->AddComponent<engine::Rigidbody2D>("Rigidbody2D");
            if (piece.circle)
                o->AddComponent<engine::CircleCollider2D>("CircleCollider2D")->radius = 0.25f;
            else
                o->AddComponent<engine::BoxCollider2D>("BoxCollider2D")->size = {0.5f, 0.5f};
            if (n++ % 2 == 0)
                o->AddComponent<Watcher>("Watcher");
            built.push_back(o);
            pieces.push_back(o);
        }
        engine::Scene::Activate(built);
        e->RunFrame(0.0f); // OnStart, no step
    }
};

void EngineFixedStep(benchmark::State& state)
{
    engine::Log::SetQuiet(true);
    for (auto _ : state)
    {
        state.PauseTiming();
        auto level = std::make_unique<EngineLevel>();
        state.ResumeTiming();
        for (int i = 0; i < kSteps; ++i)
            level->e->RunFixedStep();
        state.PauseTiming();
        level.reset();
        state.ResumeTiming();
    }
    SetPerStep(state);
}
BENCHMARK(EngineFixedStep)->Unit(benchmark::kMillisecond);

void EngineFrameOfOneStep(benchmark::State& state)
{
    engine::Log::SetQuiet(true);
    for (auto _ : state)
    {
        state.PauseTiming();
        auto level = std::make_unique<EngineLevel>();
        state.ResumeTiming();
        for (int i = 0; i < kSteps; ++i)
            level->e->RunFrame(kStep);
        state.PauseTiming();
        level.reset();
        state.ResumeTiming();
    }
    SetPerStep(state);
}
BENCHMARK(EngineFrameOfOneStep)->Unit(benchmark::kMillisecond);

/// Whether the two builds of the level simulate the same thing, so that the ratio compares like
/// with like: the largest difference of a piece's position after kSteps steps.
float LargestDifference()
{
    std::vector<b2Body*> raw;
    std::unique_ptr<b2World> w = BuildRawWorld(&raw);
    EngineLevel level;
    float worst = 0.0f;
    for (int i = 0; i < kSteps; ++i)
    {
        w->Step(kStep, engine::PhysicsWorld::kVelocityIterations, engine::PhysicsWorld::kPositionIterations);
        level.e->RunFixedStep();
    }
    for (size_t i = 0; i < raw.size(); ++i)
    {
        engine::Vec2 d = level.pieces[i]->transform.GetPosition().XY() -
                         engine::Vec2{raw[i]->GetPosition().x, raw[i]->GetPosition().y};
        worst = std::max(worst, d.Length());
    }
    return worst;
}

/// Prints the usual table, then the per-step figures side by side.
class PerStepReporter : public benchmark::ConsoleReporter
{
public:
    std::map<std::string, double> perStep; ///< microseconds
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        // With repetitions, the median stands (it is reported after the single runs).
        for (const Run& r : runs)
            if (auto it = r.counters.find("per_step"); it != r.counters.end())
                if (r.run_type == Run::RT_Iteration || r.aggregate_name == "median")
                    perStep[r.run_name.function_name] = it->second.value * 1e6;
    }
};

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    PerStepReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    auto& m = reporter.perStep;
    if (m.count("RawWorldStep") && m.count("EngineFixedStep"))
    {
        double raw = m["RawWorldStep"];
        std::printf(
            "\nper step: Box2D alone %.1f us, engine fixed step %.1f us, ratio %.3f (target <= 1.25)\n", raw,
            m["EngineFixedStep"], m["EngineFixedStep"] / raw);
        std::printf("          the two builds of the level differ by at most %g units after %d steps\n",
                    LargestDifference(), kSteps);
        if (m.count("EngineFrameOfOneStep"))
            std::printf("          whole frame of one step %.1f us, ratio %.3f\n", m["EngineFrameOfOneStep"],
                        m["EngineFrameOfOneStep"] / raw);
    }
    return 0;
}
