/*
 * Checks that transforms and physics bodies stay in step in both directions: game code moves a
 * transform and the shape follows, or a body moves and its transform follows. Further tests cover
 * a child collider carried by its parent's body, a stopped clock, and repeated runs that must
 * match exactly. Objects are fully set up first, then activated, then stepped.
 */
#include "PhysicsKit.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsWorld.h"
#include <cstring>
#include <gtest/gtest.h>

using namespace physics_kit;
using engine::Vec2;

TEST(BodySync, TransformMovedByGameCodeMovesTheShape)
{
    for (bool kinematic : {true, false})
    {
        SCOPED_TRACE(kinematic ? "kinematic body" : "plain static collider");
        Stage st;
        auto* pane = st.Box("Pane", {0, 0}, {1, 1});
        // Without a Rigidbody2D the collider stands alone as a static one, which is the second
        // case.
        if (kinematic)
            pane->AddComponent<engine::Rigidbody2D>("Rigidbody2D")->bodyType =
                engine::Rigidbody2D::BodyType::Kinematic;
        st.Activate({pane});
        auto* collider = pane->GetComponent<engine::Collider2D>();
        pane->transform.SetPosition({5, 0, 0});
        // The moved transform is picked up in this step; the old place must be empty afterwards,
        // so the shape was moved and not copied.
        st.e.RunFrame(0.02f); // one step
        EXPECT_EQ(st.e.GetPhysics().OverlapPoint({5, 0}), collider);
        EXPECT_EQ(st.e.GetPhysics().OverlapPoint({0, 0}), nullptr);
        EXPECT_EQ(pane->transform.GetPosition().XY(), (Vec2{5, 0})) << "not moved back";
    }
}

TEST(BodySync, KinematicBodyMovesBySetPositionAndByVelocity)
{
    Stage st;
    auto* pane = st.Box("Pane", {0, 0}, {1, 1});
    auto* rb = pane->AddComponent<engine::Rigidbody2D>("Rigidbody2D");
    rb->bodyType = engine::Rigidbody2D::BodyType::Kinematic;
    st.Activate({pane});
    rb->SetPosition({3, 1});
    // Transform and overlap query both show the new place before any frame has run.
    EXPECT_EQ(pane->transform.GetPosition().XY(), (Vec2{3, 1}));
    EXPECT_EQ(st.e.GetPhysics().OverlapPoint({3, 1}), pane->GetComponent<engine::Collider2D>());

    rb->SetVelocity({1, 0});
    for (int i = 0; i < 50; ++i)
        st.e.RunFrame(0.02f);
    // 50 frames of 0.02 s make one second, taking x from 3 to 4; the tolerance absorbs the
    // rounding of repeated additions. Nothing is added to y, so it is compared exactly.
    EXPECT_NEAR(pane->transform.GetPosition().x, 4.0f, 1e-4f) << "one second at 1 unit per second";
    EXPECT_EQ(pane->transform.GetPosition().y, 1.0f) << "no gravity on a kinematic body";
}

TEST(BodySync, ChildColliderJoinsTheParentBodyScaled)
{
    Stage st;
    auto* parent = st.Object("Bottle", {0, 10});
    parent->transform.localScale = {2, 2, 1};
    auto* rb = parent->AddComponent<engine::Rigidbody2D>("Rigidbody2D");
    auto* cap = st.S().CreateObject("Cap", parent);
    cap->transform.localPosition = {1, 0, 0};
    auto* circle = cap->AddComponent<engine::CircleCollider2D>("CircleCollider2D");
    st.Activate({parent, cap});
    EXPECT_EQ(circle->GetAttachedRigidbody(), rb);
    EXPECT_FLOAT_EQ(circle->GetRadius(), 1.0f);
    // The local offset of 1 doubles to 2, and with a world radius of 1 the circle reaches x 3. The
    // point at 2.9 would be missed if either the offset or the radius were left unscaled.
    EXPECT_EQ(st.e.GetPhysics().OverlapPoint({2.9f, 10}), circle) << "child at 2 units, radius 1";
    st.Run(30);
    EXPECT_LT(cap->transform.GetPosition().y, 9.0f) << "falls with its parent's body";
    EXPECT_NEAR(cap->transform.GetPosition().x, 2.0f, 1e-4f);
}

TEST(BodySync, TimeScaleZeroRunsNoStep)
{
    Stage st;
    auto* ball = st.Ball("Ball", {0, 5});
    st.Activate({ball});
    st.e.GetClock().SetTimeScale(0.0f);
    st.Run(30);
    EXPECT_EQ(Body(ball).GetPosition(), (Vec2{0, 5}));
    // Frames still ran, but no fixed step was handed to the ball's components.
    EXPECT_EQ(Log(ball).fixedSteps, 0);
    st.e.GetClock().SetTimeScale(1.0f);
    st.Run(3);
    EXPECT_LT(Body(ball).GetPosition().y, 5.0f);
}

TEST(BodySync, SameInputsGiveTheSameSimulationBitForBit)
{
    // Each call builds its own Stage, so nothing can carry over from the first run to the second.
    auto run = []
    {
        Stage st;
        std::vector<engine::SceneObject*> objects{st.Box("Ground", {0, 0}, {10, 1})};
        for (int i = 0; i < 12; ++i)
        {
            // Columns 0.37 apart and heights 0.6 apart let the falling balls strike each other as
            // well as the ground, so the result depends on many contacts being handled in the same
            // order.
            objects.push_back(st.Ball("Ball" + std::to_string(i), {0.37f * (i % 4) - 0.5f, 1.0f + 0.6f * i}));
            objects.back()->GetComponent<engine::Collider2D>()->bounciness = 0.3f;
        }
        st.Activate(objects);
        st.Run(240);
        std::vector<float> out;
        // Starts at 1 to leave out the ground.
        for (size_t i = 1; i < objects.size(); ++i)
        {
            engine::Transform& t = objects[i]->transform;
            out.insert(out.end(), {t.localPosition.x, t.localPosition.y, t.localRotation});
        }
        return out;
    };
    std::vector<float> first = run();
    std::vector<float> second = run();
    // Must hold before memcmp, which reads the first list's length from both.
    ASSERT_EQ(first.size(), second.size());
    // Compares bits, so a difference in the last digit fails, and so does 0 against -0, which ==
    // would accept.
    EXPECT_EQ(0, std::memcmp(first.data(), second.data(), first.size() * sizeof(float)));
}
