#include "PhysicsKit.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsQueries.h"
#include <gtest/gtest.h>

using namespace physics_kit;

TEST(OverlapCircle, FindsTheShapesThatTouchTheCircleInCreationOrder)
{
    Stage st;
    auto* farBall = st.Ball("FarBall", {5, 0});
    auto* box = st.Box("Box", {0, 1.4f}, {1, 1}); // its edge is 0.9 from the centre
    auto* ball = st.Ball("Ball", {-1.2f, 0});     // its edge is 0.95 from the centre
    // Its bounding box reaches into the circle's, its shape does not: its nearest point stays 1.02 away.
    auto* corner = st.Ball("Corner", {0.9f, 0.9f});
    auto* trigger = st.Box("Trigger", {0, -1}, {1, 1});
    trigger->GetComponent<engine::BoxCollider2D>()->isTrigger = true;
    auto* off = st.Ball("Off", {0, 0});
    off->SetActiveFlagNoHooks(false);
    st.Activate({farBall, box, ball, corner, trigger, off});

    std::vector<engine::Collider2D*> found = engine::OverlapCircleAll(st.e.GetPhysics(), {0, 0}, 1.0f);
    std::vector<std::string> names;
    for (engine::Collider2D* c : found)
        names.push_back(c->GetSceneObject()->name);
    EXPECT_EQ(names, (std::vector<std::string>{"Box", "Ball", "Trigger"}));
}
