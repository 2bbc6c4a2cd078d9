/*
 * Follows a chain hit to what hangs on it, and a balloon to the edge of the level. Raising
 * PlayerManager::isHitted makes a holder switch off the hinges of its links, and
 * GameManager::stopBaloon makes a balloon let go of its load. The first object to take a flag
 * clears it, so one hit serves one holder and one balloon. A balloon past its limit raises
 * GameManager::isGameOver, but only while it still carries its load. All these flags are static,
 * so the tests reset them by hand.
 */
#include "TargetsFixture.h"
#include "engine/core/Scene.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/level/GameManager.h"
#include "game/targets/BaloonMovement.h"
#include "game/targets/DisableHingJoint.h"
#include "game/targets/PlayerManager.h"

using game::GameManager;
using game::PlayerManager;

namespace
{

struct Chains : targets_test::TargetsTest
{
    Chains()
    {
        // The flags outlive a scene; one left up by an earlier test would free a chain or a
        // balloon in the first frame, or look like a loss.
        PlayerManager::isHitted = false;
        GameManager::stopBaloon = false;
        GameManager::isGameOver = false;
    }

    /// A holder with `links` children, each a body on a hinge to the world.
    std::vector<engine::HingeJoint2D*> MakeHolder(const std::string& name, int links)
    {
        engine::SceneObject* holder = Make(name);
        holder->AddComponent<game::DisableHingJoint>("DisableHingJoint");
        std::vector<engine::HingeJoint2D*> hinges;
        for (int i = 0; i < links; ++i)
        {
            engine::SceneObject* link = Make(name + "Link" + std::to_string(i), "Chain", holder);
            // Links hang half a unit apart, so the third one sits at y = -1.
            link->transform.localPosition = {0.0f, -0.5f * static_cast<float>(i), 0.0f};
            link->AddComponent<engine::Rigidbody2D>("Rigidbody2D");
            hinges.push_back(link->AddComponent<engine::HingeJoint2D>("HingeJoint2D"));
        }
        return hinges;
    }
    /// A balloon of the kind `type` at `at` with a first child and its load as second child.
    template <class T>
    T* MakeBalloon(const std::string& type, const std::string& name, engine::Vec3 at, float speed)
    {
        engine::SceneObject* b = Make(name);
        b->transform.localPosition = at;
        auto* mover = b->AddComponent<T>(type);
        mover->speed = speed;
        // The order of these two calls matters: the load has to be the second child, as that is
        // the one a balloon sets loose.
        Make(name + "Look", "Untagged", b);
        Make(name + "Load", "Untagged", b);
        return mover;
    }
    // Asks whether every hinge is in the given state, so passing false means "all are off", not
    // "some are off". An empty list gives true.
    static bool AllEnabled(const std::vector<engine::HingeJoint2D*>& hinges, bool enabled)
    {
        for (auto* h : hinges)
            if (h->IsEnabled() != enabled)
                return false;
        return true;
    }
    // Two children mean that the load still hangs on; after letting go the balloon is left with
    // its first child alone.
    static bool Carrying(game::BalloonMover* b) { return b->GetTransform().GetChildCount() == 2; }
};

} // namespace

TEST_F(Chains, OneChainHitFreesOneOfTwoHoldersAndOneBalloon)
{
    // The first holder and the rising balloon are made before their rivals and are expected to be
    // served before them.
    auto first = MakeHolder("First", 3);
    auto second = MakeHolder("Second", 2);
    auto* rising = MakeBalloon<game::BaloonMovement>("BaloonMovement", "Rising", {0, 0, 0}, 1.0f);
    auto* drifting = MakeBalloon<game::BaloonMovement1>("BaloonMovement1", "Drifting", {0, 0, 0}, 1.0f);
    Start();
    EXPECT_TRUE(AllEnabled(first, true) && AllEnabled(second, true));

    PlayerManager::isHitted = true;
    // A single frame carries the hit all the way: the holder takes isHitted, and a balloon lets go
    // and clears stopBaloon.
    Run(1);
    EXPECT_TRUE(AllEnabled(first, false)) << "the first holder frees every link";
    EXPECT_TRUE(AllEnabled(second, true)) << "the flag was cleared before the second holder looked";
    EXPECT_FALSE(PlayerManager::isHitted);
    EXPECT_FALSE(GameManager::stopBaloon) << "the first balloon consumed it";
    EXPECT_TRUE(rising->stop);
    EXPECT_FALSE(Carrying(rising));
    engine::SceneObject* load = S().Find("RisingLoad");
    ASSERT_NE(load, nullptr) << "the load is a root now";
    EXPECT_FALSE(drifting->stop);
    EXPECT_TRUE(Carrying(drifting));

    // The first holder stays in the level and takes every later hit too; the second balloon,
    // still carrying, is the one that lets go.
    PlayerManager::isHitted = true;
    Run(1);
    EXPECT_TRUE(AllEnabled(second, true));
    EXPECT_TRUE(drifting->stop);
    EXPECT_FALSE(Carrying(drifting));
}

TEST_F(Chains, ABalloonLosesPastItsLimitOnlyWhileCarrying)
{
    // The rising kind moves along its own up axis and is measured on y: it has not lost at 17.5
    // but has at 18.5. The other kind moves along its own right axis and is measured on x, with
    // 18.5 still inside and 19.5 past the limit. The turned cases travel sideways to the measured
    // axis, so they never get there.
    struct Case
    {
        const char* kind;
        engine::Vec3 start;
        float rotation;
        bool released;
        engine::Vec3 after; ///< position after 1 s at 1 unit/s
        bool loses;
    } cases[] = {
        {"BaloonMovement", {0, 17.5f, 0}, 0, false, {0, 18.5f, 0}, true},
        {"BaloonMovement", {0, 17.5f, 0}, 0, true, {0, 18.5f, 0}, false},
        {"BaloonMovement", {0, 16.0f, 0}, 0, false, {0, 17.0f, 0}, false},
        {"BaloonMovement", {0, 17.5f, 0}, 90, false, {-1, 17.5f, 0}, false}, // up is -x when turned
        {"BaloonMovement1", {18.5f, 0, 0}, 0, false, {19.5f, 0, 0}, true},
        {"BaloonMovement1", {18.5f, 0, 0}, 0, true, {19.5f, 0, 0}, false},
        {"BaloonMovement1", {18.5f, 0, 0}, 90, false, {18.5f, 1, 0}, false}, // right is +y
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.kind) + (c.released ? " released" : " carrying") + " turned " +
                     std::to_string(c.rotation));
        // Each case needs a fresh level, or the balloon of the case before would go on moving and
        // could raise the loss itself.
        Reload();
        GameManager::isGameOver = false;
        GameManager::stopBaloon = false;
        game::BalloonMover* b = std::string(c.kind) == "BaloonMovement"
                                    ? static_cast<game::BalloonMover*>(
                                          MakeBalloon<game::BaloonMovement>(c.kind, "B", c.start, 1.0f))
                                    : MakeBalloon<game::BaloonMovement1>(c.kind, "B", c.start, 1.0f);
        b->GetTransform().localRotation = c.rotation;
        Start();
        // Raised after Start(), so the balloon lets go on its way. It still travels the full unit
        // past the limit, and only the missing load keeps the game from being lost.
        if (c.released)
            GameManager::stopBaloon = true;
        // 59 frames and not 60, because the balloon has already moved one step in Start();
        // together they make the full second in which it covers one unit.
        Run(59);
        engine::Vec3 p = b->GetTransform().GetPosition();
        EXPECT_NEAR(p.x, c.after.x, 1e-3f);
        EXPECT_NEAR(p.y, c.after.y, 1e-3f);
        EXPECT_EQ(GameManager::isGameOver, c.loses);
        if (c.loses)
        {
            // Lowered by hand while the balloon is still past its limit, so one more frame has to
            // raise it again.
            GameManager::isGameOver = false;
            Run(1);
            EXPECT_TRUE(GameManager::isGameOver) << "raised again in every frame past the limit";
        }
    }
}
