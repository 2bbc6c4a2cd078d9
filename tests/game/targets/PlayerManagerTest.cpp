/*
 * Checks what a ball does to the things it touches, chosen by their tags: sounds, broken forms,
 * coins and the static flags that other targets read. The tests call the contact handlers through
 * Touch and Enter instead of flying a ball, so each contact happens exactly when the test wants
 * it. State lives in three places: static flags shared by all balls and cleared when a ball
 * starts, counters held by one ball, and the touched object itself. Delayed removals are checked
 * by running the clock to just before and just after they are due.
 */
#include "game/targets/PlayerManager.h"
#include "TargetsFixture.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Scene.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/level/GameManager.h"
#include "game/slingshot/ProjectileController.h"

using game::GameManager;
using game::PlayerManager;

namespace
{

/// Retags an object when the ball it sits on is switched off: shows that the contact rules after
/// the TNT rule still run, reading the tag afresh.
class RetagOnDisable : public engine::Behaviour
{
public:
    engine::SceneObject* target = nullptr;
    std::string newTag;
    // Called while the ball is being switched off, so the tag changes in the middle of handling a
    // contact.
    void OnDisable() override { target->tag = newTag; }
};

struct Ball : targets_test::TargetsTest
{
    engine::SceneObject* ball = nullptr;
    PlayerManager* pm = nullptr;
    game::ProjectileController* launcher = nullptr;

    Ball()
    {
        PlayerManager::isHitted = PlayerManager::isTntTriggered = PlayerManager::isRedButtonHitted =
            PlayerManager::isGrounded = true; // a ball's start clears them
        GameManager::isGameOver = false;
        // The count is static and would carry over from an earlier test.
        GameManager::coinCounter = 0;
        ball = MakeBall("Ball");
        pm = ball->GetComponent<PlayerManager>();
        launcher = ball->GetComponent<game::ProjectileController>();
    }

    // A ball made inactive stands for the next one in line. It starts only when a test activates
    // it and runs a frame, which is when the shared flags are cleared.
    engine::SceneObject* MakeBall(const std::string& name, bool active = true)
    {
        engine::SceneObject* b = Make(name, "Player", nullptr, active);
        b->AddComponent<engine::AudioSource>("AudioSource")->playOnAwake = false;
        b->AddComponent<engine::CircleCollider2D>("CircleCollider2D");
        auto* p = b->AddComponent<PlayerManager>("PlayerManager");
        // Two clips, so that a test has to cope with either being picked for a bottle.
        p->a = {{"bottle_hit_a"}, {"bottle_hit_b"}};
        p->coinHitSound = {"coin"};
        p->crateObstacleHitSound = {"crate_hit"};
        p->glassObstacleHitSound = {"glass_hit"};
        p->buttonHitSound = {"button"};
        p->chainHitSound = {"chain"};
        p->woodHitSound = {"wood_hit"};
        p->enemyHitSound = {"enemy_hit"};
        return b;
    }
    /// An object of `tag` with an inactive first child named "Broken".
    engine::SceneObject* Breakable(const std::string& name, const std::string& tag)
    {
        engine::SceneObject* o = Make(name, tag);
        // The broken form is found by its place as first child, so it has to be made before any
        // other child.
        Make("Broken", "Untagged", o, false);
        return o;
    }
    engine::SceneObject* Coin(const std::string& name)
    {
        engine::SceneObject* c = Breakable(name, "Coin");
        c->AddComponent<engine::SpriteRenderer>("SpriteRenderer");
        // Enter fetches this collider and hands it to the ball, so a coin needs one to be entered
        // at all.
        c->AddComponent<engine::CircleCollider2D>("CircleCollider2D")->isTrigger = true;
        return c;
    }
    void Enter(PlayerManager& p, engine::SceneObject& trigger)
    {
        // Calls the handler directly without a physics step, so a coin can be entered twice at the
        // same moment.
        p.OnTriggerEnter(*trigger.GetComponent<engine::Collider2D>());
    }
};

} // namespace

TEST_F(Ball, EachContactRuleByTag)
{
    // Each row describes one first contact. For RedButton the clip is played, the ball stays, the
    // button goes, its broken form appears and only the red button flag is raised. Wood still
    // stands because it vanishes later, and a crate because it needs a second contact. Plank has
    // no rule, so nothing changes.
    struct Case
    {
        const char* tag;
        std::vector<std::string> sounds;
        bool ballActive, otherActive, brokenShown, gameOver;
        bool grounded, hitted, tnt, redButton;
    } cases[] = {
        {"Ground", {}, true, true, false, false, true, false, false, false},
        {"Bottle", {"bottle_hit_?"}, true, true, false, false, false, false, false, false},
        {"Chain", {"chain"}, true, true, false, false, false, true, false, false},
        {"EnemyBottle", {"enemy_hit"}, true, true, false, true, false, false, false, false},
        {"Tnt", {}, false, true, false, false, false, false, true, false},
        {"RedButton", {"button"}, true, false, true, false, false, false, false, true},
        {"Wood", {"wood_hit"}, true, true, false, false, false, false, false, false},
        {"GlassObstacle", {"glass_hit"}, true, false, true, false, false, false, false, false},
        {"CrateObstacle", {"crate_hit"}, true, true, false, false, false, false, false, false},
        {"Plank", {}, true, true, false, false, false, false, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.tag);
        // Each case gets a fresh scene, so the ball made by the constructor is gone and both the
        // ball and its pointers have to be set again.
        Reload();
        ball = MakeBall("Ball");
        engine::SceneObject* other = Breakable("Other", c.tag);
        Start();
        pm = ball->GetComponent<PlayerManager>();
        launcher = ball->GetComponent<game::ProjectileController>();
        // The EnemyBottle row leaves this set. The other four flags need no reset here, because
        // the start of the new ball clears them.
        GameManager::isGameOver = false;
        e.GetAudio().ClearPlayed();
        Touch(*pm, *other);

        std::vector<std::string> sounds = Sounds();
        // Either bottle clip may be played, so the name is reduced to its common part before the
        // comparison.
        if (!sounds.empty() && sounds[0].rfind("bottle_hit_", 0) == 0)
            sounds[0] = "bottle_hit_?";
        EXPECT_EQ(sounds, c.sounds);
        EXPECT_EQ(ball->IsActiveSelf(), c.ballActive);
        EXPECT_EQ(other->IsActiveSelf(), c.otherActive);
        // A form that was set loose is a root and is found by its bare name; otherwise it is still
        // under its owner and needs the path.
        engine::SceneObject* broken = S().Find("Broken") ? S().Find("Broken") : S().Find("Other/Broken");
        ASSERT_NE(broken, nullptr);
        EXPECT_EQ(broken->IsActiveSelf(), c.brokenShown);
        EXPECT_EQ(broken->transform.GetParent() == nullptr, c.brokenShown) << "the broken form is set loose";
        EXPECT_EQ(GameManager::isGameOver, c.gameOver);
        EXPECT_EQ(PlayerManager::isGrounded, c.grounded);
        EXPECT_EQ(PlayerManager::isHitted, c.hitted);
        EXPECT_EQ(PlayerManager::isTntTriggered, c.tnt);
        EXPECT_EQ(PlayerManager::isRedButtonHitted, c.redButton);
    }
}

TEST_F(Ball, EveryContactOfABallClearsItsLauncherCollisionFlag)
{
    // The launcher is a separate helper's class; the rule only needs its flag.
    auto* l = ball->AddComponent<game::ProjectileController>("ProjectileController");
    engine::SceneObject* ground = Make("Ground", "Ground");
    Start();
    l->CollisionsInfo = true;
    Touch(*pm, *ground);
    EXPECT_FALSE(l->CollisionsInfo);
    l->CollisionsInfo = true;
    // An object without a tag of its own has no rule, yet the flag must still be cleared.
    Touch(*pm, *Make("Rock"));
    EXPECT_FALSE(l->CollisionsInfo);
}

TEST_F(Ball, RulesAfterTheTntRuleStillRunOnceTheBallIsGone)
{
    engine::SceneObject* tnt = Breakable("Tnt", "Tnt");
    auto* retag = ball->AddComponent<RetagOnDisable>("RetagOnDisable");
    // The chain of events is: the TNT rule switches the ball off, that retags the box as glass,
    // and the glass rule that follows then breaks it.
    retag->target = tnt;
    retag->newTag = "GlassObstacle";
    Start();
    Touch(*pm, *tnt);
    EXPECT_FALSE(ball->IsActiveSelf());
    EXPECT_TRUE(PlayerManager::isTntTriggered);
    // The glass rule (9) saw the new tag although the TNT rule (6) had switched the ball off.
    EXPECT_FALSE(tnt->IsActiveSelf());
    engine::SceneObject* form = S().Find("Broken");
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->IsActiveSelf());
}

TEST_F(Ball, GroundAndBottleSoundOnlyOncePerBallAndTheNextBallClearsTheFlags)
{
    engine::SceneObject* next = MakeBall("Next", false);
    engine::SceneObject* ground = Make("Ground", "Ground");
    engine::SceneObject* bottle = Make("Bottle", "Bottle");
    Start();
    EXPECT_FALSE(PlayerManager::isGrounded || PlayerManager::isHitted || PlayerManager::isTntTriggered ||
                 PlayerManager::isRedButtonHitted);
    Touch(*pm, *bottle);
    Touch(*pm, *bottle);
    Touch(*pm, *ground);
    // Lowered by hand so that a second ground contact would show if it raised the flag again.
    PlayerManager::isGrounded = false;
    Touch(*pm, *ground);
    // The two bottle contacts give one clip, and the ground gives none.
    EXPECT_EQ(Sounds().size(), 1u);
    EXPECT_FALSE(PlayerManager::isGrounded) << "only the first ground contact of a ball raises it";

    // Both are raised by hand, so that finding them false after the next frame proves that the
    // start of the new ball cleared them.
    PlayerManager::isGrounded = PlayerManager::isHitted = true;
    next->SetActive(true);
    Run(1);
    EXPECT_FALSE(PlayerManager::isGrounded);
    EXPECT_FALSE(PlayerManager::isHitted);
    Touch(*next->GetComponent<PlayerManager>(), *ground);
    EXPECT_TRUE(PlayerManager::isGrounded);
}

TEST_F(Ball, TheCrateCountBelongsToTheBall)
{
    engine::SceneObject* crateA = Breakable("CrateA", "CrateObstacle");
    engine::SceneObject* crateB = Breakable("CrateB", "CrateObstacle");
    engine::SceneObject* next = MakeBall("Next", false);
    Start();
    // The contact with A brings the ball's count to 1 and the one with B to 2, which breaks B and
    // sets the count back to 0.
    Touch(*pm, *crateA);
    Touch(*pm, *crateB);
    EXPECT_TRUE(crateA->IsActiveSelf()) << "crate A keeps standing";
    EXPECT_FALSE(crateB->IsActiveSelf()) << "the ball's second crate contact breaks crate B";
    EXPECT_EQ(pm->crateCounter, 0);

    next->SetActive(true);
    Run(1);
    auto* p2 = next->GetComponent<PlayerManager>();
    // Crate A has been hit once before, by the first ball. If the crate did the counting it would
    // break here instead of on the next contact.
    Touch(*p2, *crateA);
    EXPECT_TRUE(crateA->IsActiveSelf()) << "a new ball starts counting at 0";
    Touch(*p2, *crateA);
    EXPECT_FALSE(crateA->IsActiveSelf());
}

TEST_F(Ball, WoodVanishesTwoSecondsAfterTheContact)
{
    engine::SceneObject* wood = Make("Wood", "Wood");
    Start();
    Touch(*pm, *wood);
    // The checks at 1.9 s and 2.1 s enclose the 2 s delay without depending on the exact frame.
    RunSeconds(1.9f);
    EXPECT_TRUE(wood->IsActiveSelf());
    RunSeconds(0.2f);
    EXPECT_FALSE(wood->IsActiveSelf());
}

TEST_F(Ball, ACoinCountsOnceEvenWhenEnteredAgainBeforeItVanishes)
{
    engine::SceneObject* coin = Coin("Coin");
    engine::SceneObject* other = Coin("Other");
    engine::SceneObject* second = MakeBall("Second");
    Start();
    Enter(*pm, *coin);
    EXPECT_EQ(GameManager::coinCounter, 1);
    EXPECT_EQ(Sounds(), std::vector<std::string>{"coin"});
    // Unlike a broken form, the effect stays a child of its coin, so it is found by its path and
    // disappears with it.
    EXPECT_TRUE(S().Find("Coin/Broken")->IsActiveSelf()) << "the pick-up effect";
    EXPECT_FALSE(coin->GetComponent<engine::SpriteRenderer>()->IsEnabled());

    Enter(*pm, *coin);
    // A different ball enters the same coin, so remembering the pick-up in the first ball alone
    // would not be enough.
    Enter(*second->GetComponent<PlayerManager>(), *coin);
    EXPECT_EQ(GameManager::coinCounter, 1) << "a coin already picked up adds nothing";
    EXPECT_EQ(Sounds().size(), 1u);

    Enter(*pm, *other);
    EXPECT_EQ(GameManager::coinCounter, 2);
    RunSeconds(1.1f);
    EXPECT_FALSE(coin->IsActiveSelf());
}

TEST_F(Ball, ACoinAndAWoodPieceVanishEvenWhenTheBallLeavesPlayAtOnce)
{
    // The clean-ups belong to the scene, not to the ball: a ball taken out of play (the next
    // ball's turn, a TNT, a split) keeps nothing on screen.
    engine::SceneObject* coin = Coin("Coin");
    engine::SceneObject* wood = Make("Wood", "Wood");
    // Fetched while the coin is in place, so that it can still be checked after the coin is
    // switched off.
    engine::SceneObject* sparkle = S().Find("Coin/Broken");
    Start();
    Enter(*pm, *coin);
    Touch(*pm, *wood);
    // Both removals are already scheduled at this point. The waits below add up to 0.9, 1.1, 1.9
    // and 2.1 s, on either side of the coin's 1 s and the wood's 2 s.
    ball->SetActive(false);
    RunSeconds(0.9f);
    EXPECT_TRUE(sparkle->IsActiveInHierarchy()) << "the pick-up effect shows for its second";
    RunSeconds(0.2f);
    EXPECT_FALSE(coin->IsActiveSelf());
    // Asks for the state in the hierarchy, because switching off the coin hides the effect without
    // changing the effect's own flag.
    EXPECT_FALSE(sparkle->IsActiveInHierarchy()) << "the sparkle goes with its coin";
    RunSeconds(0.8f);
    EXPECT_TRUE(wood->IsActiveSelf());
    RunSeconds(0.2f);
    EXPECT_FALSE(wood->IsActiveSelf());
}

TEST_F(Ball, MissingBrokenFormsAndSoundsAreSkippedWithOneLogLine)
{
    // With an empty list there is no clip to choose, so the bottle rule has to leave out its
    // sound.
    pm->a.clear();
    engine::SceneObject* glass = Make("Glass", "GlassObstacle");
    engine::SceneObject* coin = Make("Coin", "Coin");
    coin->AddComponent<engine::CircleCollider2D>("CircleCollider2D")->isTrigger = true;
    engine::SceneObject* bottle = Make("Bottle", "Bottle");
    Start();
    // Drops whatever starting up has logged, so that only the contacts below are counted.
    log.clear();
    Touch(*pm, *glass);
    EXPECT_FALSE(glass->IsActiveSelf()) << "the pane still goes";
    Enter(*pm, *coin);
    EXPECT_EQ(GameManager::coinCounter, 1);
    Touch(*pm, *bottle);
    // The second contact must not log again, as a ball handles its bottle sound only once.
    Touch(*pm, *bottle);
    EXPECT_EQ(log.size(), 4u) << "pane, coin effect, coin sprite, bottle sound: one line each";
}

TEST_F(Ball, WoodWithoutASoundOfItsOwnSoundsLikeACrate)
{
    engine::SceneObject* wood = Make("Wood", "Wood");
    Start();
    // Emptied after the start, so the fallback to the crate's clip has to be decided at the moment
    // of contact.
    pm->woodHitSound = {};
    e.GetAudio().ClearPlayed();
    Touch(*pm, *wood);
    EXPECT_EQ(Sounds(), std::vector<std::string>{"crate_hit"});
}
