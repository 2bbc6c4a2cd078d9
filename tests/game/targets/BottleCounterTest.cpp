/*
 * Checks how landed bottles are counted, which shards replace them, and when a level counts as
 * won. A contact handed in with Touch() lowers countBottles, updates the text and swaps the bottle
 * for shards that take over its velocity; when the count reaches zero,
 * GameManager::isGameCompleted goes up and the chapter's cleared counter may rise. That flag is
 * static and outlives a scene, so the fixture and the tests lower it by hand. The last test calls
 * game::RaiseClearedLevels directly, with just the preferences as input and result.
 */
#include "game/targets/BottleCounter.h"
#include "TargetsFixture.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/prefs/PrefStore.h"
#include "engine/ui/Text.h"
#include "game/level/GameManager.h"
#include "game/progress/PlayerPrefManager.h"
#include "game/targets/ChapterBottleCounters.h"
#include "game/targets/ClearedLevels.h"
#include <bit>
#include <cstdint>

using game::BottleCounter;
using game::GameManager;
using game::PlayerPrefManager;

namespace
{

/// A catching body with a BottleCounter and its text; shard templates "Shards0..2" are objects
/// with two falling pieces each.
struct Catching : targets_test::TargetsTest
{
    engine::Text* text = nullptr;
    BottleCounter* counter = nullptr;
    engine::SceneObject* body = nullptr;

    Catching()
    {
        // A win left by an earlier test would otherwise still be up here.
        GameManager::isGameCompleted = false;
        // Builds the same two pieces for whatever template name is asked for and names the root
        // after it, so a test can tell from the object it finds which shard entry was chosen.
        e.SetTemplateBuilder(
            [](engine::Scene& s, const std::string& name)
            {
                engine::SceneObject* root = s.CreateObject(name);
                for (const char* piece : {"Piece0", "Piece1"})
                {
                    engine::SceneObject* p = s.CreateObject(piece, root);
                    // Without gravity the pieces keep the velocity they are given, which lets a
                    // test compare it with the bottle's.
                    p->AddComponent<engine::Rigidbody2D>("Rigidbody2D")->gravityScale = 0.0f;
                    p->AddComponent<engine::BoxCollider2D>("BoxCollider2D")->size = {0.1f, 0.1f};
                }
                return root;
            });
        Build();
    }
    void Build()
    {
        text = Make("BottlesLeft")->AddComponent<engine::Text>("Text");
        body = Make("CatchingBody");
        counter = body->AddComponent<BottleCounter>("BottleCounter");
        counter->bottlesLeft = text;
        // The position in this list is the index that ShardIndexForMass returns, so entry 1 has to
        // be "Shards1".
        counter->shards = {{"Shards0"}, {"Shards1"}, {"Shards2"}};
    }
    // A bottle made before Start() is part of the starting count. One made later is not, yet it
    // still lowers the count when it lands.
    engine::SceneObject* Bottle(const std::string& name, float mass, engine::Vec2 at = {})
    {
        engine::SceneObject* b = Make(name, "Bottle");
        b->transform.localPosition = {at.x, at.y, 0.0f};
        auto* rb = b->AddComponent<engine::Rigidbody2D>("Rigidbody2D");
        rb->mass = mass;
        rb->gravityScale = 0.0f;
        b->AddComponent<engine::BoxCollider2D>("BoxCollider2D")->size = {0.4f, 1.2f};
        return b;
    }
};

} // namespace

TEST(ShardChoice, ByExactThirtyTwoBitMass)
{
    // Pins the literal 1.01f to one bit pattern, as the choice below depends on the exact 32-bit
    // value and not on a tolerance.
    EXPECT_EQ(std::bit_cast<uint32_t>(1.01f), 0x3F8147AEu);
    // Mass 1.0 takes entry 0, and 1.01 and 2.0 take entry 1. Near misses such as 1.0001 and 1.99
    // fall to entry 2, and so does a mass of 0.
    struct Case
    {
        float mass;
        size_t entry;
    } cases[] = {{1.0f, 0}, {1.01f, 1}, {2.0f, 1}, {1.0001f, 2}, {1.99f, 2}, {0.0f, 2}};
    for (const Case& c : cases)
        EXPECT_EQ(BottleCounter::ShardIndexForMass(c.mass), c.entry) << "mass " << c.mass;
}

TEST_F(Catching, ALandedBottleShattersIntoItsShardsWhichFlyOnAndIsCountedOnce)
{
    engine::SceneObject* b = Bottle("Bottle1", 1.01f, {3.0f, 1.0f});
    Bottle("Bottle2", 1.0f, {5.0f, 1.0f});
    Start();
    EXPECT_EQ(counter->countBottles, 2);
    EXPECT_EQ(text->GetText(), "2");
    b->GetComponent<engine::Rigidbody2D>()->SetVelocity({2.0f, -3.0f});

    // The first touch retags the bottle "Awin" and switches it off, so the second one must leave
    // the count at 2 - 1 = 1 and not take it to 0, which would win the level.
    Touch(*counter, *b);
    Touch(*counter, *b);
    EXPECT_EQ(counter->countBottles, 1) << "the same bottle counts once";
    EXPECT_EQ(text->GetText(), "1");
    EXPECT_EQ(b->tag, "Awin");
    EXPECT_FALSE(b->IsActiveSelf());
    engine::SceneObject* shards = S().Find("Shards1");
    ASSERT_NE(shards, nullptr) << "mass 1.01 takes entry 1";
    EXPECT_EQ(shards->transform.GetPosition().x, 3.0f);
    for (const char* piece : {"Shards1/Piece0", "Shards1/Piece1"})
    {
        engine::Vec2 v = S().Find(piece)->GetComponent<engine::Rigidbody2D>()->GetVelocity();
        EXPECT_FLOAT_EQ(v.x, 2.0f);
        EXPECT_FLOAT_EQ(v.y, -3.0f);
    }
    EXPECT_FALSE(GameManager::isGameCompleted);
    RunSeconds(2.1f);
    EXPECT_FALSE(shards->IsActiveSelf()) << "the shards vanish 2 s later";
}

TEST_F(Catching, TheLastBottleWinsOnceAndRaisesTheClearedCounter)
{
    engine::SceneObject* b1 = Bottle("Bottle1", 1.0f);
    engine::SceneObject* b2 = Bottle("Bottle2", 1.0f);
    engine::SceneObject* enemy = Make("Enemy", "EnemyBottle");
    // Playing level 4 with no cleared level saved, the win raises the cleared counter by one step
    // from 0 to 1, not up to 4.
    PlayerPrefManager::SetLevel(4);
    Start();
    Touch(*counter, *enemy);
    Touch(*counter, *b1);
    EXPECT_FALSE(GameManager::isGameCompleted);
    EXPECT_EQ(counter->countBottles, 1) << "an enemy bottle is not counted";
    Touch(*counter, *b2);
    EXPECT_TRUE(GameManager::isGameCompleted);
    EXPECT_EQ(PlayerPrefManager::GetLevelDone(), 1);

    // A stray bottle after the win drives the count below 0 and wins nothing more.
    GameManager::isGameCompleted = false;
    // Made after Start(), so it was never in the count: 0 becomes -1, and the win flag lowered
    // just above has to stay down.
    Touch(*counter, *Bottle("Stray", 1.0f));
    EXPECT_EQ(counter->countBottles, -1);
    EXPECT_FALSE(GameManager::isGameCompleted);
    RunSeconds(2.1f);
    // The enemy bottle left the count alone, but its landing still makes it vanish.
    EXPECT_FALSE(enemy->IsActiveSelf());
}

TEST_F(Catching, ALevelWithoutBottlesWinsOnlyInTheBreakingChapters)
{
    Start();
    Run(3);
    EXPECT_EQ(text->GetText(), "0");
    EXPECT_FALSE(GameManager::isGameCompleted) << "main chapter: the check runs only when a bottle lands";

    // The counters of these two chapters also check without a landing, so an empty level is won as
    // soon as Start() has run.
    for (bool chrismas : {false, true})
    {
        Reload();
        GameManager::isGameCompleted = false;
        engine::SceneObject* o = Make("Counter");
        game::ChapterBottleCounter* c =
            chrismas ? static_cast<game::ChapterBottleCounter*>(
                           o->AddComponent<game::ChrismasBottleCounter>("ChrismasBottleCounter"))
                     : o->AddComponent<game::BreakableBottleCounter>("BreakableBottleCounter");
        Start();
        EXPECT_TRUE(GameManager::isGameCompleted) << (chrismas ? "Chrismas" : "Breakable");
        EXPECT_FALSE(c->clap);
        EXPECT_EQ(chrismas ? PlayerPrefManager::GetChrismasLevelDone()
                           : PlayerPrefManager::GetBreakableLevelDone(),
                  1);
        // The count is still zero during these two frames, so the flag would come up again if the
        // win were declared anew in each frame.
        GameManager::isGameCompleted = false;
        Run(2);
        EXPECT_FALSE(GameManager::isGameCompleted) << "declared once";
    }
}

TEST_F(Catching, TheClearedCounterRisesOnlyWhenTheLevelIsNotBelowIt)
{
    // The counter rises by one when level >= done: 3/3 gives 4, and 5/3 also gives 4, not 5.
    // Replaying an earlier level, 2/3, leaves 3.
    struct Case
    {
        int level, done, after;
    } cases[] = {{3, 3, 4}, {5, 3, 4}, {2, 3, 3}, {0, 0, 1}};
    // Each chapter keeps its own pair of keys, and all three have to follow the same rule.
    struct Keys
    {
        game::Chapter chapter;
        const char *level, *done;
    } chapters[] = {{game::Chapter::Main, "Level", "LevelDone"},
                    {game::Chapter::Breakable, "BreakableLevel", "BreakableLevelDone"},
                    {game::Chapter::Chrismas, "ChrismasLevel", "ChrismasLevelDone"}};
    for (const Keys& k : chapters)
        for (const Case& c : cases)
        {
            SCOPED_TRACE(std::string(k.done) + " " + std::to_string(c.level) + "/" + std::to_string(c.done));
            e.GetPrefs().SetInt(k.level, c.level);
            e.GetPrefs().SetInt(k.done, c.done);
            game::RaiseClearedLevels(k.chapter);
            EXPECT_EQ(e.GetPrefs().GetInt(k.done), c.after);
        }
}
