/*
 * Checks the components that move scenery by themselves: sine swings, a circling object, scrolling
 * layers and a spinning coin. Each test builds bare objects, sets the public fields, calls Start
 * and then compares positions or sprite widths with the formula after a number of frames. The
 * swings and layers depend on the clock's absolute time, while the circle and the coin build up an
 * angle frame by frame. A last test stops the clock and expects them all to stand still.
 */
#include "TargetsFixture.h"
#include "engine/render/SpriteRenderer.h"
#include "game/targets/BottleMovement.h"
#include "game/targets/CircularMotion.h"
#include "game/targets/CoinRotate.h"
#include "game/targets/Wavesmoving.h"
#include <bit>
#include <cmath>
#include <cstdint>

using engine::Vec3;

namespace
{

struct Movers : targets_test::TargetsTest
{
    // Narrowed to float before the formula is applied, so that the expected values can be compared
    // exactly in the swing test.
    float Clock() { return static_cast<float>(e.GetClock().Time()); }
    Vec3 At(engine::Component* c) { return c->GetTransform().GetPosition(); }
};

} // namespace

TEST_F(Movers, SwingsFollowTheGameClockAboutTheirStartAlongTheirAxis)
{
    // The clock has run a while before the level: the swing starts mid-way.
    Run(50);
    engine::SceneObject* a = Make("AlongX");
    a->transform.localPosition = {3, 1, 2};
    auto* x = a->AddComponent<game::BottleMovement>("BottleMovement");
    engine::SceneObject* b = Make("AlongY");
    b->transform.localPosition = {-1, 4, 0};
    auto* y = b->AddComponent<game::BottleMovement1>("BottleMovement1");
    y->delta = 0.5f;
    y->speed = 3.0f;
    Start();
    // The runs add up, so the checks fall 0, 7 and 47 frames after Start. The first shows that the
    // object is already in place without a further frame.
    for (int frames : {0, 7, 40})
    {
        Run(frames);
        float t = Clock();
        // The first swing keeps its default fields, so this line also pins a reach of 1.5 and a
        // rate of 2. The other two coordinates must stay at their start values.
        EXPECT_EQ(At(x), (Vec3{3 + 1.5f * std::sin(t * 2.0f), 1, 2})) << t;
        EXPECT_EQ(At(y), (Vec3{-1, 4 + 0.5f * std::sin(t * 3.0f), 0})) << t;
    }
}

TEST_F(Movers, CircleStartsRightOfItsCentreAndTurnsAnticlockwise)
{
    engine::SceneObject* o = Make("Circler");
    o->transform.localPosition = {50, 50, 3}; // ignored
    auto* c = o->AddComponent<game::CircularMotion>("CircularMotion");
    c->radius = 2.0f;
    c->factorToPlus = 10.0f;
    c->timeToCompleteCircle = 4.0f;
    Start();
    // The centre lies at x = factorToPlus and y = 0, so the start is 10 + 2 = 12, and z becomes 0
    // whatever the object had.
    EXPECT_EQ(At(c), (Vec3{12, 0, 0}));
    EXPECT_FLOAT_EQ(c->speed, 6.2831855f / 4.0f);
    Run(59); // one second, a quarter turn: the angle advances after each placing
    // At a quarter turn per second the angle after 59 steps is about 1.545 radians, which puts x
    // near 10.05 and y just under 2.
    EXPECT_NEAR(At(c).x, 10.0f + 2.0f * std::cos(59.0f / 60.0f * c->speed), 1e-4f);
    EXPECT_GT(At(c).y, 1.9f) << "anticlockwise: up first";
    c->timeToCompleteCircle = 2.0f;
    Run(1);
    EXPECT_FLOAT_EQ(c->speed, 6.2831855f / 2.0f) << "a changed turn time takes effect";
}

TEST(Wavesmoving, LoopLengthAndDirectionByFlagPair)
{
    // Exactly one flag selects a loop length of its own and a scroll towards -x. Both flags or
    // neither give 49 and the other direction.
    struct Case
    {
        bool movement, fog;
        uint32_t lengthBits;
        bool towardsMinusX;
    } cases[] = {
        {true, false, 0x421FAE14u, true},
        {false, true, 0x421FC083u, true},
        {true, true, std::bit_cast<uint32_t>(49.0f), false},
        {false, false, std::bit_cast<uint32_t>(49.0f), false},
    };
    for (const Case& c : cases)
    {
        // Comparing bit patterns demands exactly the same float, where a tolerance would hide a
        // slightly different constant.
        EXPECT_EQ(std::bit_cast<uint32_t>(game::Wavesmoving::LoopLength(c.movement, c.fog)), c.lengthBits);
        EXPECT_EQ(game::Wavesmoving::TowardsMinusX(c.movement, c.fog), c.towardsMinusX);
    }
    EXPECT_FLOAT_EQ(game::Wavesmoving::Repeat(50.0f, 49.0f), 1.0f);
    EXPECT_FLOAT_EQ(game::Wavesmoving::Repeat(-1.0f, 49.0f), 48.0f) << "a negative scroll wraps too";
}

TEST_F(Movers, LayersScrollWithTheClockAndJumpBack)
{
    engine::SceneObject* w = Make("Waves");
    w->transform.localPosition = {4, -4, 1};
    auto* waves = w->AddComponent<game::Wavesmoving>("Wavesmoving");
    waves->movement = true;
    // A loop takes 39.92 / 20 = 1.996 s and the 150 frames below last 2.5 s, so at least one jump
    // falls inside the test.
    waves->scrollspeed = 20.0f; // a loop in about 2 s
    engine::SceneObject* f = Make("Fog");
    f->transform.localPosition = {0, 2, 0};
    auto* fog = f->AddComponent<game::Wavesmoving>("Wavesmoving");
    // Neither flag is set, so this layer loops over 49 units towards +x. At -1 unit/s a clock of 1
    // s gives Repeat(-1, 49) = 48.
    fog->scrollspeed = -1.0f;
    Start();
    float lastX = At(waves).x;
    bool jumped = false;
    for (int i = 0; i < 150; ++i)
    {
        Run(1);
        float t = Clock();
        float x = At(waves).x;
        EXPECT_FLOAT_EQ(x, 4.0f - game::Wavesmoving::Repeat(t * 20.0f, 39.92f));
        EXPECT_EQ(At(waves).y, -4.0f);
        EXPECT_EQ(At(waves).z, 0.0f);
        // The waves move towards -x, so x can only grow from one frame to the next when the layer
        // jumps back.
        jumped = jumped || x > lastX;
        lastX = x;
        EXPECT_GE(At(fog).x, 0.0f) << "towards +x, wrapped into 0..49 although the speed is negative";
        EXPECT_LE(At(fog).x, 49.0f);
    }
    EXPECT_TRUE(jumped) << "the layer jumped back after a loop";
}

TEST_F(Movers, CoinSpinsAQuarterTurnPerSecondShownByItsWidth)
{
    engine::SceneObject* coin = Make("Coin", "Coin");
    auto* look = coin->AddComponent<engine::SpriteRenderer>("SpriteRenderer");
    look->size = {0.6f, 0.6f};
    auto* spin = coin->AddComponent<game::CoinRotate>("CoinRotate");
    Start();
    Run(59);
    EXPECT_NEAR(spin->GetSpin(), 90.0f, 1e-3f);
    EXPECT_NEAR(look->size.x, 0.0f, 1e-4f) << "edge-on";
    // Another 60 frames bring the spin to 180 degrees. The width is back at its full positive
    // value, and the mirroring is carried by flipX alone.
    Run(60);
    EXPECT_NEAR(look->size.x, 0.6f, 1e-4f);
    EXPECT_TRUE(look->flipX) << "its back faces the camera";
    EXPECT_EQ(look->size.y, 0.6f);
}

TEST_F(Movers, EveryMoverStandsStillAtTimeScaleZero)
{
    engine::SceneObject* a = Make("Swing");
    auto* swing = a->AddComponent<game::BottleMovement>("BottleMovement");
    auto* circle = Make("Circle")->AddComponent<game::CircularMotion>("CircularMotion");
    auto* layer = Make("Layer")->AddComponent<game::Wavesmoving>("Wavesmoving");
    layer->scrollspeed = 1.0f;
    auto* coin = Make("Coin")->AddComponent<game::CoinRotate>("CoinRotate");
    Start();
    Run(10);
    e.GetClock().SetTimeScale(0.0f);
    // One frame passes at scale zero before the snapshot, so the values compared were both taken
    // with the clock stopped.
    Run(1);
    Vec3 s = At(swing), c = At(circle), l = At(layer);
    float spun = coin->GetSpin();
    Run(30);
    EXPECT_EQ(At(swing), s);
    EXPECT_EQ(At(circle), c);
    EXPECT_EQ(At(layer), l);
    EXPECT_EQ(coin->GetSpin(), spun);
    e.GetClock().SetTimeScale(1.0f);
}
