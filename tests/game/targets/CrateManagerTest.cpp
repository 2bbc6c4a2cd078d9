/*
 * Hands contacts straight to a CrateManager and follows its counter: the first body tagged
 * "Player" swaps in the cracked sprite, and the second switches the crate off and sets its broken
 * form loose. A bottle changes nothing at either stage.
 */
#include "game/targets/CrateManager.h"
#include "TargetsFixture.h"
#include "engine/render/SpriteRenderer.h"

namespace
{

struct Crate : targets_test::TargetsTest
{
};

} // namespace

TEST_F(Crate, TheFirstBallCracksItTheSecondBreaksItOtherBodiesNeverCount)
{
    engine::SceneObject* crate = Make("Crate");
    auto* look = crate->AddComponent<engine::SpriteRenderer>("SpriteRenderer");
    look->sprite = "crate";
    auto* manager = crate->AddComponent<game::CrateManager>("CrateManager");
    manager->crackedSprite = "crate_cracked";
    // It starts inactive as a child of the crate. If it stayed one, it would be hidden together
    // with the crate that is switched off.
    engine::SceneObject* broken = Make("Broken", "Untagged", crate, false);
    engine::SceneObject* ball = Make("Ball", "Player");
    engine::SceneObject* otherBall = Make("OtherBall", "Player");
    engine::SceneObject* bottle = Make("Bottle", "Bottle");
    Start();

    Touch(*manager, *bottle);
    EXPECT_EQ(manager->crateCounter, 0);
    EXPECT_EQ(look->sprite, "crate");

    Touch(*manager, *ball);
    EXPECT_EQ(manager->crateCounter, 1);
    EXPECT_EQ(look->sprite, "crate_cracked");
    EXPECT_TRUE(crate->IsActiveSelf());

    Touch(*manager, *bottle);
    EXPECT_TRUE(crate->IsActiveSelf());
    // Another ball than the first, so what counts is the number of hits by balls.
    Touch(*manager, *otherBall);
    EXPECT_FALSE(crate->IsActiveSelf());
    EXPECT_TRUE(broken->IsActiveSelf());
    EXPECT_EQ(broken->transform.GetParent(), nullptr) << "the broken form is set loose in place";
    EXPECT_EQ(manager->crateCounter, 0);
}
