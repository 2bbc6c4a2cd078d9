/*
 * Drops balls onto a ground box and checks the contact and trigger callbacks that follow: each
 * side is told once, with values seen from its own side. The recorded hits are read after the run
 * has ended. The last test has a handler remove its own object while contacts are being delivered,
 * to pin down who is still told.
 */
#include "PhysicsKit.h"
#include "engine/core/SceneObject.h"
#include <gtest/gtest.h>

using namespace physics_kit;
using engine::Vec2;

TEST(ContactDispatch, LandingReportsBothSidesAfterTheStep)
{
    Stage st;
    auto* ground = st.Box("Ground", {0, 0}, {10, 1}, "Ground");
    auto* ball = st.Ball("Ball", {0, 3});
    st.Activate({ground, ball});
    st.Run(90);

    HitLog& b = Log(ball);
    ASSERT_EQ(b.contacts.size(), 1u) << "one contact began, reported once";
    const HitLog::Hit& hit = b.contacts[0];
    EXPECT_EQ(hit.otherTag, "Ground");
    // The ground, seen from the falling ball, comes up at the falling speed (2.25 m drop: ~6.6 m/s).
    float fallSpeed = -hit.velocityBeforeStep.y;
    EXPECT_GT(hit.relativeVelocity.y, 6.0f);
    // The tolerance of 0.25 is a little more than the 0.2 m/s or so that gravity adds in a step of
    // 0.02 s.
    EXPECT_NEAR(hit.relativeVelocity.y, fallSpeed, 0.25f);
    EXPECT_NEAR(hit.relativeVelocity.x, 0.0f, 1e-4f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f) << "from the ground towards the ball";
    // The two were noted inside the handler, so their equality shows the transform had been
    // updated before the callback.
    EXPECT_EQ(hit.transformAtHit, hit.bodyAtHit) << "the handler sees the transform of after the step";

    HitLog& g = Log(ground);
    ASSERT_EQ(g.contacts.size(), 1u);
    EXPECT_EQ(g.contacts[0].otherTag, "Ball");
    // Velocity is the other's relative to one's own, so the same landing reads about +6.6 for the
    // ball and -6.6 for the ground.
    EXPECT_NEAR(g.contacts[0].relativeVelocity.y, -hit.relativeVelocity.y, 1e-5f);
    EXPECT_NEAR(g.contacts[0].normal.y, -1.0f, 1e-4f);
}

TEST(ContactDispatch, TriggerReportsEnterOnceToBothSides)
{
    Stage st;
    auto* ground = st.Box("Ground", {0, 0}, {10, 1}, "Ground");
    // Spans y 1.25 to 1.75, between the ball's start at 3 and the ground's top at 0.5, so the ball
    // passes right through on its way down.
    auto* zone = st.Box("Zone", {0, 1.5f}, {2, 0.5f});
    zone->GetComponent<engine::BoxCollider2D>()->isTrigger = true;
    auto* ball = st.Ball("Ball", {0, 3});
    st.Activate({ground, zone, ball});
    st.Run(120);

    ASSERT_EQ(Log(zone).triggers.size(), 1u);
    EXPECT_EQ(Log(zone).triggers[0], ball->GetComponent<engine::Collider2D>());
    EXPECT_TRUE(Log(zone).contacts.empty()) << "a trigger pushes nothing and reports no contact";
    ASSERT_EQ(Log(ball).triggers.size(), 1u);
    EXPECT_EQ(Log(ball).triggers[0], zone->GetComponent<engine::Collider2D>());
    ASSERT_EQ(Log(ball).contacts.size(), 1u) << "the ball fell through the trigger onto the ground";
    EXPECT_EQ(Log(ball).contacts[0].otherTag, "Ground");
}

namespace
{
/// Switches its own object off (or destroys it) on its first contact.
struct Quitter : engine::Behaviour
{
    bool destroy = false;
    void OnContactBegin(const engine::Collision2D&) override
    {
        // Both ways of removal happen in the middle of delivery, while other components of this
        // object are still waiting for the same contact.
        if (destroy)
            GetSceneObject()->GetScene()->Destroy(GetSceneObject());
        else
            GetSceneObject()->SetActive(false);
    }
};
/// Counts contacts into a place that outlives its object.
struct Tally : engine::Behaviour
{
    // Must be set before the first contact, as the handler writes through it unchecked.
    int* count = nullptr;
    void OnContactBegin(const engine::Collision2D&) override { ++*count; }
};
} // namespace

TEST(ContactDispatch, HandlerThatRemovesItsObjectStopsDeliveryToItOnly)
{
    for (bool destroy : {false, true})
    {
        SCOPED_TRACE(destroy ? "destroy" : "deactivate");
        Stage st;
        auto* ground = st.Box("Ground", {0, 0}, {10, 1}, "Ground");
        // Two balls land in the same step; the first one's handler removes it before its tally runs.
        auto* quitter = st.Object("Quitter", {-2, 2}, "Ball");
        quitter->AddComponent<engine::Rigidbody2D>("Rigidbody2D");
        quitter->AddComponent<engine::CircleCollider2D>("CircleCollider2D")->radius = 0.25f;
        // Added before the Tally, so its handler runs first; the other way round the tally would
        // count the contact before the object was gone.
        quitter->AddComponent<Quitter>("Quitter")->destroy = destroy;
        // Lives in the test and not on the object, so it can still be read after the object is
        // destroyed.
        int quitterHits = 0;
        quitter->AddComponent<Tally>("Tally")->count = &quitterHits;
        // Starts at the same height as the quitter, so both land in one step and the removal falls
        // among contacts still to be delivered.
        auto* other = st.Ball("Other", {2, 2});
        st.Activate({ground, quitter, other});
        st.Run(60);

        EXPECT_EQ(quitterHits, 0);
        EXPECT_EQ(Log(other).contacts.size(), 1u);
        // The quitter's contact reaches the ground as well, although the quitter removed itself on
        // that same contact.
        EXPECT_EQ(Log(ground).contacts.size(), 2u) << "the ground hears of both balls";
    }
}
