/*
 * Switches physics objects off and on between runs of the simulation and checks that their shapes
 * leave and rejoin the world, and that a body keeps its place while off.
 */
#include "PhysicsKit.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsWorld.h"
#include <gtest/gtest.h>

using namespace physics_kit;

TEST(BodyActivation, DeactivatedPlatformLeavesTheWorldAndComesBack)
{
    Stage st;
    auto* platform = st.Box("Platform", {0, 0}, {4, 0.5f});
    auto* ball = st.Ball("Ball", {0, 1});
    st.Activate({platform, ball});
    auto* collider = platform->GetComponent<engine::Collider2D>();
    st.Run(60);
    // The platform's top is at 0.25, half its height, which leaves 0.25 for the ball's radius.
    EXPECT_NEAR(Body(ball).GetPosition().y, 0.5f, 0.02f) << "resting on the platform";

    platform->SetActive(false);
    // Asked with no step in between: switching off takes effect on queries at once.
    EXPECT_EQ(st.e.GetPhysics().OverlapPoint({0, 0}), nullptr);
    st.Run(30);
    EXPECT_LT(Body(ball).GetPosition().y, -0.5f) << "fell through";

    platform->SetActive(true);
    EXPECT_EQ(st.e.GetPhysics().OverlapPoint({0, 0}), collider);
    // The ball is below the platform and still falling, so both its position and its speed must be
    // reset to repeat the first landing.
    Body(ball).SetPosition({0, 1});
    Body(ball).SetVelocity({0, 0});
    st.Run(60);
    EXPECT_NEAR(Body(ball).GetPosition().y, 0.5f, 0.02f) << "lands on it again";
}

TEST(BodyActivation, DeactivatedBodyStaysPutAndResumes)
{
    Stage st;
    auto* ball = st.Ball("Ball", {0, 10});
    st.Activate({ball});
    st.Run(10);
    ball->SetActive(false);
    // The ball is already in motion here, so an unchanged position later means it was held, not
    // that it had come to rest.
    engine::Vec2 frozen = Body(ball).GetPosition();
    st.Run(30);
    EXPECT_EQ(Body(ball).GetPosition(), frozen);
    EXPECT_EQ(ball->transform.GetPosition().XY(), frozen);

    ball->SetActive(true);
    st.Run(10);
    EXPECT_LT(Body(ball).GetPosition().y, frozen.y - 0.1f);
}
