// The shipped templates of the explosives, mechanisms and moving scenery, each placed in a small
// scene with a ground and played for a few seconds, hit by real balls where a ball sets them off.
#include "../GameFixture.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/EngineTypes.h"
#include "game/GameTypes.h"
#include "game/level/GameManager.h"
#include "game/targets/BaloonMovement.h"
#include "game/targets/MoveLid.h"
#include "game/targets/PlayerManager.h"
#include "game/targets/Wavesmoving.h"
#include "engine/runtime/ContentInstall.h"
#include <gtest/gtest.h>

using engine::Vec2;
using game::GameManager;
using game::PlayerManager;

namespace
{

// Each test places templates from the real content directory into an otherwise empty level, runs
// whole frames of a 60th of a second and then reads the objects' state. Balls meet the targets
// through the physics, so a test covers the template's data and the game code together.
struct Templates : game_test::GameFixture
{
    engine::ContentLibrary& content = UseContent(TOPPLE_SOURCE_DIR "/content");

    Templates()
    {
        // The builder adds nothing and reports success, so the level starts with only what the
        // constructor and the tests put in it. It is set before LoadScene so that this load
        // already uses it.
        e.SetSceneBuilder([](engine::Scene&, const std::string&) { return true; });
        e.LoadScene("Mechanisms");
        // These flags are static and outlive a scene, so a chain hit in an earlier test would
        // otherwise still be telling balloons to let go.
        GameManager::isGameOver = GameManager::stopBaloon = false;
        engine::SceneObject* ground = S().CreateObject("Ground");
        ground->tag = "Ground";
        // A box 1.5 high centred at -5.25 has its top at -4.5, so a crate centred at -4 with a
        // half height of 0.5 would just rest on it.
        ground->transform.localPosition = {0.0f, -5.25f, 0.0f};
        ground->AddComponent<engine::BoxCollider2D>("BoxCollider2D")->size = {60.0f, 1.5f};
        // Activation comes last, once the tag, the position and the collider are set.
        engine::Scene::Activate({ground});
    }

    engine::Scene& S() { return e.GetScene(); }
    engine::SceneObject* Place(const std::string& name, Vec2 at)
    {
        // EXPECT is used here and in Part because the fatal ASSERT macros of GoogleTest can't be
        // used in a function that returns a value.
        engine::SceneObject* o = e.Instantiate(name, {at.x, at.y, 0.0f}, 0.0f);
        EXPECT_NE(o, nullptr) << name;
        return o;
    }
    engine::SceneObject* Part(engine::SceneObject* root, const std::string& path)
    {
        engine::SceneObject* o = root->FindChild(path);
        EXPECT_NE(o, nullptr) << path;
        return o;
    }
    // Uses the scene position rather than localPosition, so a part deep inside a template can be
    // compared with its root or aimed at directly.
    static Vec2 At(engine::SceneObject* o) { return o->transform.GetPosition().XY(); }
    /// A ball with the contact rules, flying straight (no gravity) from `from` at `velocity`.
    engine::SceneObject* Shoot(Vec2 from, Vec2 velocity)
    {
        engine::SceneObject* b = S().CreateObject("Ball");
        b->tag = "Player";
        b->transform.localPosition = {from.x, from.y, 0.0f};
        auto* body = b->AddComponent<engine::Rigidbody2D>("Rigidbody2D");
        body->initialVelocity = velocity;
        // Without gravity the ball arrives at the height it was aimed at, whatever the distance.
        body->gravityScale = 0.0f;
        // At 25 units/s a ball moves about 0.42 units per frame, more than its own radius of 0.35,
        // so it could skip a thin target if only its end positions were tested.
        body->isBullet = true;
        b->AddComponent<engine::CircleCollider2D>("CircleCollider2D")->radius = 0.35f;
        b->AddComponent<engine::AudioSource>("AudioSource")->playOnAwake = false;
        auto* rules = b->AddComponent<PlayerManager>("PlayerManager");
        // Only the sounds that these scenes listen for are set: the bottle list, the chain and the
        // button.
        rules->a = {{"bottle_hit"}};
        rules->chainHitSound = {"chain_hit"};
        rules->buttonHitSound = {"button_press"};
        engine::Scene::Activate({b});
        return b;
    }
    void RunSeconds(float seconds)
    {
        // Adding 0.5 rounds to the nearest frame, so a product a hair under a whole number doesn't
        // lose one. For 0.5 s the sum is 30.5, which gives 30 frames.
        for (int i = 0, n = static_cast<int>(seconds * 60.0f + 0.5f); i < n; ++i)
            e.RunFrame(1.0f / 60.0f);
    }
    /// Runs until `done` holds, for at most `seconds`; whether it did.
    template <class F> bool RunUntil(F done, float seconds)
    {
        // The condition is tested before each frame, so nothing runs if it already holds. One
        // second allows at most 60 frames.
        for (int i = 0, n = static_cast<int>(seconds * 60.0f); i < n && !done(); ++i)
            e.RunFrame(1.0f / 60.0f);
        // Asked once more because the last permitted frame may be the one that fulfils it.
        return done();
    }
    bool Played(const std::string& clip)
    {
        for (const auto& p : e.GetAudio().GetPlayed())
            if (p.clip == clip)
                return true;
        return false;
    }
};

} // namespace

TEST_F(Templates, TntBlowsWhenABallTouchesItAndThrowsTheBottleBesideIt)
{
    engine::SceneObject* tnt = Place("targets/Tnt", {0.0f, -4.0f});
    engine::SceneObject* bottle = Place("targets/BottleGreen", {1.3f, -3.85f});
    // Lets the box and the bottle settle on the ground, so that the speed measured later comes
    // from the blast and not from landing.
    RunSeconds(0.5f);
    // Four units at 12 units/s take about a third of a second, well inside the one second allowed
    // below.
    engine::SceneObject* ball = Shoot({-4.0f, -4.0f}, {12.0f, 0.0f});
    engine::SceneObject* box = Part(tnt, "Box");
    ASSERT_TRUE(RunUntil([&] { return !box->IsActiveSelf(); }, 1.0f)) << "the TNT went off";
    EXPECT_FALSE(ball->IsActiveSelf()) << "the ball vanished on the TNT";
    // The ball's contact raises this flag; by the time the box is gone it must be down again, or
    // it would still be set for other TNT.
    EXPECT_FALSE(PlayerManager::isTntTriggered);
    engine::SceneObject* blast = Part(tnt, "Blast");
    engine::SceneObject* fireball = Part(tnt, "Fireball");
    EXPECT_TRUE(blast->IsActiveSelf());
    EXPECT_GT(bottle->GetComponent<engine::Rigidbody2D>()->GetVelocity().x, 1.0f)
        << "thrown away from the blast";
    // Long enough for the blast to switch off and the fireball to finish fading. The fireball
    // object stays active, so its end is read from its alpha and scale.
    RunSeconds(1.5f);
    EXPECT_FALSE(blast->IsActiveSelf());
    EXPECT_TRUE(fireball->IsActiveSelf()) << "the effect is left on";
    EXPECT_EQ(fireball->GetComponent<engine::SpriteRenderer>()->color.a, 0.0f) << "faded out";
    EXPECT_GT(fireball->transform.localScale.x, 1.5f) << "swelled";
}

TEST_F(Templates, RedButtonPressedByABallSlidesTheLidToItsTarget)
{
    engine::SceneObject* button = Place("targets/RedButton", {0.0f, -4.3f});
    engine::SceneObject* lid = Place("targets/Lid", {5.0f, -2.0f});
    // The target is set on the placed lid, 2.5 units to the right of where it stands. That takes
    // about 1.67 s at 1.5 units/s.
    lid->GetComponent<game::MoveLid>()->target = {7.5f, -2.0f};
    RunSeconds(0.5f);
    // Half a second without a press must not move the lid at all, hence the exact comparison.
    EXPECT_EQ(At(lid), (Vec2{5.0f, -2.0f}));
    Shoot({-4.0f, -4.3f}, {12.0f, 0.0f});
    ASSERT_TRUE(RunUntil([&] { return !button->IsActiveSelf(); }, 1.0f)) << "the button was pressed";
    // The button itself is switched off, so the pressed form has to leave it to stay visible.
    // Finding it by its bare name shows that it did.
    engine::SceneObject* pressed = S().Find("Pressed");
    ASSERT_NE(pressed, nullptr) << "the pressed button is a root of the scene now";
    EXPECT_TRUE(pressed->IsActiveSelf());
    EXPECT_TRUE(Played("button_press"));
    // Three seconds cover both the slide and the 2 s after which the press is cleared, so the flag
    // can be checked as well.
    RunSeconds(3.0f);
    EXPECT_EQ(At(lid), (Vec2{7.5f, -2.0f})) << "2.5 units at 1.5 units/s is within the 2 s of a press";
    EXPECT_FALSE(PlayerManager::isRedButtonHitted);
}

TEST_F(Templates, ChainHolderHoldsItsBottleUntilABallHitsALink)
{
    engine::SceneObject* holder = Place("targets/ChainHolder", {0.0f, 2.0f});
    engine::SceneObject* bottle = Part(holder, "Bottle");
    RunSeconds(1.0f);
    EXPECT_NEAR(At(bottle).y, 2.0f - 2.44f, 0.15f) << "hangs where it was hung";
    EXPECT_NEAR(At(bottle).x, 0.0f, 0.05f);
    // The link is looked up after the chain has settled, and the ball is fired level with it from
    // 4 units to the left.
    Vec2 link = At(Part(holder, "Link1"));
    Shoot({link.x - 4.0f, link.y}, {15.0f, 0.0f});
    ASSERT_TRUE(RunUntil([&] { return !bottle->GetComponent<engine::HingeJoint2D>()->IsEnabled(); }, 1.0f));
    EXPECT_TRUE(Played("chain_hit"));
    EXPECT_TRUE(GameManager::stopBaloon) << "balloons are told to let go";
    // Hitting one link must release the whole holder: the joint of each direct child is expected
    // to be off, not just that of the link that was hit.
    for (engine::Transform* child : holder->transform.GetChildren())
        EXPECT_FALSE(child->GetOwner()->GetComponent<engine::HingeJoint2D>()->IsEnabled())
            << child->GetOwner()->name;
    RunSeconds(1.5f);
    EXPECT_LT(At(bottle).y, -3.0f) << "the bottle fell to the ground";
}

TEST_F(Templates, BalloonsCarryTheirBottleUntilTheChainIsHitThenLetGo)
{
    // The distances amount to 0.5 units/s upwards for the first template and 0.4 units/s to the
    // right for the second.
    struct Case
    {
        const char* name;
        Vec2 moved; ///< in 2 s
    } cases[] = {{"targets/Balloon", {0.0f, 1.0f}}, {"targets/BalloonDrift", {0.8f, 0.0f}}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The chain hit of the previous case leaves stopBaloon set, which would make the next
        // balloon let go at once.
        GameManager::stopBaloon = GameManager::isGameOver = false;
        engine::SceneObject* balloon = Place(c.name, {0.0f, 2.0f});
        engine::SceneObject* chain = Part(balloon, "Chain");
        engine::SceneObject* bottle = Part(chain, "Bottle");
        // The offset is taken before the balloon moves. Comparing it again after 2 s shows that
        // the bottle was carried, without fixing the chain's length here.
        Vec2 hang = At(bottle) - At(balloon);
        RunSeconds(2.0f);
        Vec2 moved = At(balloon) - Vec2{0.0f, 2.0f};
        EXPECT_NEAR(moved.x, c.moved.x, 0.02f);
        EXPECT_NEAR(moved.y, c.moved.y, 0.02f);
        Vec2 carried = At(bottle) - At(balloon);
        EXPECT_NEAR(carried.x, hang.x, 0.1f) << "the bottle goes along";
        EXPECT_NEAR(carried.y, hang.y, 0.15f);

        // Read after the flight, because the balloon has carried the link away from where it was
        // placed.
        Vec2 link = At(Part(balloon, "Chain/Link1"));
        Shoot({link.x - 3.0f, link.y}, {20.0f, 0.0f});
        ASSERT_TRUE(RunUntil([&] { return balloon->GetComponent<game::BalloonMover>()->stop; }, 1.0f));
        EXPECT_EQ(balloon->transform.GetChildCount(), 1u) << "it let go of its chain";
        const auto& played = e.GetAudio().GetPlayed();
        EXPECT_TRUE(std::any_of(played.begin(), played.end(), [](const engine::PlayRecord& r)
                                { return r.clip == "balloon_pop"; }))
            << "with a pop";
        float letGo = At(bottle).y;
        RunSeconds(1.0f);
        EXPECT_LT(At(bottle).y, letGo - 1.5f) << "the bottle falls";
        EXPECT_FALSE(GameManager::isGameOver);
        // Out of the way of the next case: a holder left in the level would take its chain hit.
        balloon->SetActive(false);
        // The chain is no longer a child of the balloon, so switching off the balloon doesn't
        // reach it.
        chain->SetActive(false);
    }
}

TEST_F(Templates, MovingShelvesCarryTheirBottleUntilABallKnocksItLoose)
{
    for (const char* name : {"targets/SwingingBottle", "targets/BobbingBottle", "targets/CirclingBottle"})
    {
        SCOPED_TRACE(name);
        engine::SceneObject* shelf = Place(name, {8.0f, 1.0f});
        engine::SceneObject* bottle = Part(shelf, "Bottle");
        Vec2 start = At(shelf);
        RunSeconds(2.0f);
        EXPECT_GT((At(shelf) - start).Length(), 0.1f) << "the shelf moves";
        Vec2 onShelf = At(bottle) - At(shelf);
        EXPECT_NEAR(onShelf.x, 0.0f, 0.05f) << "the bottle rides along";
        EXPECT_NEAR(onShelf.y, 0.725f, 0.05f);

        // Fired from close by and fast: 3 units at 25 units/s take 0.12 s at most, so the shelf
        // hardly moves out of the line of aim.
        Shoot(At(bottle) - Vec2{3.0f, 0.0f}, {25.0f, 0.0f});
        // Having no parent means that the shelf no longer moves the bottle, which is then free to
        // fall.
        ASSERT_TRUE(RunUntil([&] { return bottle->transform.GetParent() == nullptr; }, 0.5f))
            << "knocked loose";
        RunSeconds(1.5f);
        EXPECT_LT(At(bottle).y, At(shelf).y - 1.0f) << "and fell";
        shelf->SetActive(false);
        // The bottle left the shelf when it was hit, so it has to be switched off separately
        // before the next template is placed.
        bottle->SetActive(false);
    }
}

TEST_F(Templates, CrackingCrateCracksOnTheFirstBallAndBreaksOnTheSecond)
{
    engine::SceneObject* crate = Place("targets/CrackingCrate", {0.0f, -4.0f});
    auto* look = crate->GetComponent<engine::SpriteRenderer>();
    RunSeconds(0.5f);
    engine::SceneObject* first = Shoot({-4.0f, -4.0f}, {10.0f, 0.0f});
    ASSERT_TRUE(RunUntil([&] { return look->sprite == "crate_cracked"; }, 1.0f));
    EXPECT_TRUE(crate->IsActiveSelf());
    first->SetActive(false); // bounced back into the second ball's way
    RunSeconds(1.0f);
    // Aimed at the crate's present position, since the first hit may have pushed it. The crack
    // must outlast the first ball, which is already switched off.
    Shoot(At(crate) - Vec2{4.0f, 0.0f}, {10.0f, 0.0f});
    ASSERT_TRUE(RunUntil([&] { return !crate->IsActiveSelf(); }, 1.0f));
    engine::SceneObject* broken = S().Find("Broken");
    ASSERT_NE(broken, nullptr);
    EXPECT_TRUE(broken->IsActiveSelf());
    EXPECT_TRUE(Played("crate_break"));
    RunSeconds(1.5f);
    EXPECT_NEAR(At(broken).y, -4.0f, 0.2f) << "the planks lie where the crate stood";
}

TEST_F(Templates, WavesAndFogScrollTowardsMinusXAndLoop)
{
    struct Case
    {
        const char* name;
        Vec2 at;
        float speed, loop;
    } cases[] = {{"props/Waves", {0.0f, -4.95f}, 0.4f, 39.92f}, {"props/Fog", {0.0f, 2.0f}, 0.25f, 39.938f}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        engine::SceneObject* layer = Place(c.name, c.at);
        RunSeconds(3.0f);
        // The scroll follows the game clock and not the time since placing, so the second case
        // starts with the seconds of the first already counted.
        float t = static_cast<float>(e.GetClock().Time());
        // With the clock at 3 s the waves have scrolled 3 * 0.4 = 1.2, below the loop length, so
        // Repeat leaves it as it is and x is -1.2.
        EXPECT_FLOAT_EQ(At(layer).x, c.at.x - game::Wavesmoving::Repeat(t * c.speed, c.loop));
        EXPECT_EQ(At(layer).y, c.at.y);
    }
}
