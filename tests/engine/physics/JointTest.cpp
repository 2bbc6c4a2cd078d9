/*
 * Runs small physics scenes and reads back where jointed bodies end up, to check springs, hinges
 * and joints that are switched off or destroyed. Objects and joints are set up first, switched on
 * together with Activate, and then stepped at 60 frames a second with Run. Later changes go
 * through setters on the live body or joint, followed by more frames so that the solver can act on
 * them.
 */
#include "PhysicsKit.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/SpringJoint2D.h"
#include <gtest/gtest.h>

using namespace physics_kit;
using engine::Vec2;

namespace
{
float Distance(Vec2 a, Vec2 b)
{
    return (a - b).Length();
}

// There is no collider here, so a ball may sit on the same spot as the hook without a contact
// disturbing the spring.
engine::SceneObject* Hook(Stage& st, const std::string& name, Vec2 at)
{
    auto* o = st.Object(name, at);
    o->AddComponent<engine::Rigidbody2D>("Rigidbody2D")->bodyType = engine::Rigidbody2D::BodyType::Static;
    return o;
}

// The hook must already have its Rigidbody2D, because it is looked up here. A caller may still
// change the returned spring before activation.
engine::SpringJoint2D* AddSpring(engine::SceneObject* o, engine::SceneObject* hook)
{
    auto* s = o->AddComponent<engine::SpringJoint2D>("SpringJoint2D");
    s->connectedBody = hook->GetComponent<engine::Rigidbody2D>();
    s->autoConfigureDistance = false;
    s->distance = 0.1f;
    s->frequency = 2.0f;
    s->dampingRatio = 0.7f;
    return s;
}
} // namespace

TEST(Joint, SpringPullsTheBodyToItsConnectedBodyAndFollowsANewOne)
{
    Stage st;
    auto* hookA = Hook(st, "HookA", {0, 5});
    auto* hookB = Hook(st, "HookB", {4, 5});
    auto* ball = st.Ball("Ball", {0, 5});
    AddSpring(ball, hookA);
    st.Activate({hookA, hookB, ball});
    // With gravity off, the ball settles within the spring's 0.1 rest length of the hook, inside
    // the 0.2 tolerance.
    Body(ball).SetGravityScale(0.0f);
    Body(ball).SetPosition({-3, 5});
    st.Run(120);
    EXPECT_LT(Distance(Body(ball).GetPosition(), {0, 5}), 0.2f);

    ball->GetComponent<engine::SpringJoint2D>()->SetConnectedBody(&Body(hookB));
    st.Run(180);
    EXPECT_LT(Distance(Body(ball).GetPosition(), {4, 5}), 0.2f);
}

TEST(Joint, HingeHoldsTheBodyAtItsAnchorWithinItsLimits)
{
    for (bool limited : {false, true})
    {
        SCOPED_TRACE(limited ? "limited to 30 degrees" : "free");
        Stage st;
        auto* bar = st.Object("Bar", {0, 5});
        bar->AddComponent<engine::Rigidbody2D>("Rigidbody2D");
        bar->AddComponent<engine::BoxCollider2D>("BoxCollider2D")->size = {2, 0.2f};
        // Pinned to the world at its right end: it swings down about that point, counter-clockwise.
        auto* hinge = bar->AddComponent<engine::HingeJoint2D>("HingeJoint2D");
        // The anchor is local: half the bar's width of 2 to the right of its centre, which is (1,
        // 5) in the world.
        hinge->anchor = {1, 0};
        hinge->useLimits = limited;
        hinge->lowerAngle = -30.0f;
        hinge->upperAngle = 30.0f;
        st.Activate({bar});
        st.Run(60);
        Vec2 centre = Body(bar).GetPosition();
        // The pin is 1 from the centre at whatever angle the bar hangs, so this holds for both
        // cases.
        EXPECT_NEAR(Distance(centre, {1, 5}), 1.0f, 0.01f);
        if (limited)
        {
            EXPECT_NEAR(hinge->GetJointAngle(), 30.0f, 1.0f);
            EXPECT_NEAR(Body(bar).GetRotation(), 30.0f, 1.0f);
        }
        else
            EXPECT_LT(centre.y, 4.5f) << "it swung down";
    }
}

TEST(Joint, DestroyingOrDisablingTheJointFreesTheBody)
{
    for (bool destroy : {false, true})
    {
        SCOPED_TRACE(destroy ? "destroy" : "disable");
        Stage st;
        auto* hook = Hook(st, "Hook", {0, 5});
        auto* ball = st.Ball("Ball", {0, 4});
        auto* spring = AddSpring(ball, hook);
        // The ball starts exactly one unit below the hook, so the spring begins at its rest
        // length.
        spring->distance = 1.0f;
        st.Activate({hook, ball});
        st.Run(60);
        EXPECT_GT(Body(ball).GetPosition().y, 3.0f) << "held";

        engine::Ref<engine::SpringJoint2D> ref = spring;
        if (destroy)
            ball->DestroyComponent(spring);
        else
            spring->SetEnabled(false);
        // A disabled joint is still found on its object; a destroyed one is not.
        EXPECT_EQ(ball->GetComponent<engine::SpringJoint2D>() == nullptr, destroy);
        st.Run(60);
        EXPECT_LT(Body(ball).GetPosition().y, 0.0f) << "falls free";
        EXPECT_EQ(!ref, destroy) << "a stored reference counts as none once destroyed";

        if (!destroy)
        {
            // Back on, it joins again where the body now is.
            spring->SetEnabled(true);
            EXPECT_TRUE(spring->IsJoined());
            st.Run(30);
            EXPECT_GT(Body(ball).GetVelocity().y, -2.0f) << "held again";
        }
    }
}

TEST(Joint, ASpringBetweenTwoBodiesThatCannotMoveWaitsUntilOneCan)
{
    // A ball waiting kinematic in the sling, on a spring to the static anchor at its own place.
    Stage st;
    auto* hook = Hook(st, "Hook", {0, 5});
    auto* ball = st.Ball("Ball", {0, 5});
    AddSpring(ball, hook);
    Body(ball).bodyType = engine::Rigidbody2D::BodyType::Kinematic;
    st.Activate({hook, ball});
    st.Run(10);
    // Exact equality also catches NaN, which compares unequal to everything.
    EXPECT_EQ(Body(ball).GetPosition(), (Vec2{0, 5}));
    EXPECT_EQ(Body(hook).GetPosition(), (Vec2{0, 5})) << "no NaN from an unsolvable joint";
    Body(ball).SetPosition({-2, 4});
    Body(ball).SetBodyType(engine::Rigidbody2D::BodyType::Dynamic);
    st.Run(2);
    // The hook is to the right of the ball, and gravity acts downwards, so sideways speed can come
    // only from the spring.
    EXPECT_GT(Body(ball).GetVelocity().x, 0.0f) << "once it can move the spring pulls it back";
}
