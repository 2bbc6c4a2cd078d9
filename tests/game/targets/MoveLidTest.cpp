#include "game/targets/MoveLid.h"
#include "TargetsFixture.h"
#include "game/targets/PlayerManager.h"

using engine::Vec2;
using game::MoveLid;
using game::PlayerManager;

namespace
{

struct Lids : targets_test::TargetsTest
{
    MoveLid* MakeLid(const std::string& name, engine::Vec3 at, Vec2 target, float speed)
    {
        engine::SceneObject* o = Make(name);
        o->transform.localPosition = at;
        auto* lid = o->AddComponent<MoveLid>("MoveLid");
        lid->target = target;
        lid->speed = speed;
        return lid;
    }
    static Vec2 At(MoveLid* lid) { return lid->GetTransform().GetPosition().XY(); }
};

} // namespace

TEST(MoveTowards, StepsAtMostTheGivenDistance)
{
    struct Case
    {
        Vec2 from, to;
        float step;
        Vec2 expected;
    } cases[] = {
        {{0, 0}, {3, 4}, 1.0f, {0.6f, 0.8f}},   // a unit along the way
        {{0, 0}, {3, 4}, 5.0f, {3, 4}},         // exactly there
        {{0, 0}, {3, 4}, 9.0f, {3, 4}},         // never past it
        {{2, 2}, {2, 2}, -1.0f, {2, 2}},        // already there
        {{0, 0}, {3, 4}, -1.0f, {-0.6f, -0.8f}} // a negative step backs away
    };
    for (const Case& c : cases)
    {
        Vec2 p = MoveLid::MoveTowards(c.from, c.to, c.step);
        EXPECT_NEAR(p.x, c.expected.x, 1e-6f) << c.step;
        EXPECT_NEAR(p.y, c.expected.y, 1e-6f) << c.step;
    }
}

TEST_F(Lids, EveryLidSlidesOnOnePressAndAllStopOnTheEarliestClear)
{
    PlayerManager::isRedButtonHitted = false;
    // Far: 1 unit/s for 2 s falls short of 10 units. Near: 0.5 units away at 3 units/s.
    MoveLid* far = MakeLid("FarLid", {0, 0, 2}, {10, 0}, 1.0f);
    MoveLid* near = MakeLid("NearLid", {5, 1, 0}, {5.5f, 1}, 3.0f);
    engine::SceneObject* hint = Make("Hint");
    far->Tap = hint;
    Start();
    Run(20);
    EXPECT_EQ(At(far), (Vec2{0, 0})) << "no press, no slide";

    PlayerManager::isRedButtonHitted = true;
    Run(1);
    EXPECT_FALSE(hint->IsActiveSelf());
    EXPECT_EQ(far->GetTransform().GetPosition().z, 0.0f) << "a moved lid lands on z = 0";
    RunSeconds(1.0f);
    EXPECT_TRUE(PlayerManager::isRedButtonHitted);
    EXPECT_EQ(At(near), (Vec2{5.5f, 1})) << "a near target is reached";
    // The clear scheduled in the first frame of movement falls due 2 s after it.
    RunSeconds(1.0f);
    EXPECT_FALSE(PlayerManager::isRedButtonHitted);
    float stopped = At(far).x;
    EXPECT_NEAR(stopped, 2.0f, 1.5f / 60.0f) << "2 s at 1 unit/s, well short of the target";
    RunSeconds(1.0f);
    EXPECT_EQ(At(far).x, stopped);

    // Clears scheduled in the later frames of movement keep arriving: a new press is cut short.
    PlayerManager::isRedButtonHitted = true;
    Run(2);
    EXPECT_FALSE(PlayerManager::isRedButtonHitted);
}
