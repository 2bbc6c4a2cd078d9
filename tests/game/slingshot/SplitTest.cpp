// The multi-ball split: a held touch in flight on main-chapter levels 85 to 99 replaces the ball
// by three, 8 units per second apart in vertical speed, switched off 3 s later.
#include "SlingFixture.h"
#include "engine/core/Scene.h"
#include "engine/input/InputSystem.h"
#include "engine/prefs/PrefStore.h"

using game::ProjectileController;
using sling_test::SlingScene;

namespace
{

struct Split : SlingScene
{
    Split()
    {
        ProjectileController::Tapped = false;
        // The split ball: a plain body; anything else a plain object.
        e.SetTemplateBuilder(
            [](engine::Scene& s, const std::string& name)
            {
                engine::SceneObject* o = s.CreateObject(name);
                if (name == "SplitBall")
                    o->AddComponent<engine::Rigidbody2D>("Rigidbody2D");
                return o;
            });
    }
    ~Split() override { ProjectileController::Tapped = false; }
    std::vector<engine::SceneObject*> Clones()
    {
        std::vector<engine::SceneObject*> out;
        for (auto& o : S().GetObjects())
            if (o->name == "SplitBall")
                out.push_back(o.get());
        return out;
    }
    /// A full shot: aim, let go, and physics steps until the ball leaves the sling.
    void Shoot()
    {
        Load();
        Launcher()->extraBall = {"SplitBall"};
        Hold(-160.0f, 120.0f);
        LetGo();
        for (int steps = 0; !Launcher()->BallReleased && steps < 100; ++steps)
            e.RunFrame(kStep);
        ASSERT_TRUE(Launcher()->BallReleased);
    }
    void Touch() { e.GetInput().Queue({engine::InputSystem::Kind::Press, {640.0f, 200.0f}}); }
};

} // namespace

TEST_F(Split, AHeldTouchInFlightSplitsTheBallOnlyOnMainLevels85To99)
{
    for (auto [level, splits] : {std::pair{84, false}, {85, true}, {99, true}, {100, false}})
    {
        e.GetPrefs().SetInt("Level", level);
        Shoot();
        e.RunFrame(kStep);
        EXPECT_TRUE(Clones().empty()) << "no split without a touch, level " << level;
        Touch();
        e.RunFrame(kStep);
        engine::SceneObject* ball = S().Find("Ball");
        std::vector<engine::SceneObject*> clones = Clones();
        EXPECT_EQ(clones.size(), splits ? 3u : 0u) << "level " << level;
        EXPECT_EQ(ball->IsActiveSelf(), !splits) << "level " << level;
        EXPECT_EQ(Launcher()->BallReleased, !splits) << "level " << level;
        EXPECT_EQ(ProjectileController::Tapped, splits) << "level " << level;
        if (!splits)
        {
            e.GetInput().Queue({engine::InputSystem::Kind::Release, {640.0f, 200.0f}});
            continue;
        }
        // The middle one flies on with the ball's velocity; the others 8 units/s steeper and flatter.
        engine::Vec2 v = clones[1]->GetComponent<engine::Rigidbody2D>()->GetVelocity();
        engine::Vec2 up = clones[0]->GetComponent<engine::Rigidbody2D>()->GetVelocity();
        engine::Vec2 down = clones[2]->GetComponent<engine::Rigidbody2D>()->GetVelocity();
        EXPECT_GT(v.x, 1.0f) << "the ball was flying";
        EXPECT_FLOAT_EQ(up.x, v.x);
        EXPECT_FLOAT_EQ(down.x, v.x);
        EXPECT_FLOAT_EQ(up.y, v.y + 8.0f);
        EXPECT_FLOAT_EQ(down.y, v.y - 8.0f);
        for (engine::SceneObject* c : clones)
            EXPECT_FLOAT_EQ(c->transform.GetPosition().x, ball->transform.GetPosition().x)
                << "from the ball's place";

        e.GetInput().Queue({engine::InputSystem::Kind::Release, {640.0f, 200.0f}});
        for (int i = 0; i < 145; ++i) // 2.9 s
            e.RunFrame(kStep);
        EXPECT_EQ(Clones().size(), 3u) << "a split happens once";
        for (engine::SceneObject* c : clones)
            EXPECT_TRUE(c->IsActiveSelf());
        for (int i = 0; i < 6; ++i)
            e.RunFrame(kStep);
        for (engine::SceneObject* c : clones)
            EXPECT_FALSE(c->IsActiveSelf()) << "switched off 3 s after the split, not destroyed";
        EXPECT_FALSE(ProjectileController::Tapped);
    }
}

TEST_F(Split, ABallWithoutASplitTemplateFliesOnWhenTouched)
{
    // Past the last main level the redraw can land on 85 to 99 with a ball kind that has no split
    // template (or content may name one that is missing): the touch must not cost the shot.
    e.SetTemplateBuilder([](engine::Scene& s, const std::string& name) {
        return name == "NoSuchBall" ? nullptr : s.CreateObject(name);
    });
    struct Case
    {
        const char* extraBall;
        size_t logLines;
    };
    for (Case c : {Case{"", 0u}, Case{"NoSuchBall", 1u}})
    {
        e.GetPrefs().SetInt("Level", 90);
        Load();
        Launcher()->extraBall = {c.extraBall};
        Hold(-160.0f, 120.0f);
        LetGo();
        for (int steps = 0; !Launcher()->BallReleased && steps < 100; ++steps)
            e.RunFrame(kStep);
        std::vector<std::string> log;
        engine::Log::SetSink([&log](const std::string& l) {
            if (l != "hacker")
                log.push_back(l);
        });
        Touch();
        for (int i = 0; i < 5; ++i)
            e.RunFrame(kStep);
        engine::Log::SetSink(nullptr);
        engine::SceneObject* ball = S().Find("Ball");
        EXPECT_TRUE(ball->IsActiveSelf()) << "'" << c.extraBall << "'";
        EXPECT_TRUE(ball->GetComponent<engine::CircleCollider2D>()->IsEnabled()) << "'" << c.extraBall << "'";
        EXPECT_GT(ball->GetComponent<engine::Rigidbody2D>()->GetVelocity().x, 1.0f) << "still flying";
        EXPECT_EQ(log.size(), c.logLines) << "'" << c.extraBall << "'";
        EXPECT_FALSE(ProjectileController::Tapped);
        e.GetInput().Queue({engine::InputSystem::Kind::Release, {640.0f, 200.0f}});
        e.RunFrame(kStep);
    }
}
