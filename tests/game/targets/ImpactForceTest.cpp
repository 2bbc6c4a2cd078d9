/*
 * Checks how the speeds of impacts add up in ImpactForce::magnitude until an object cracks and
 * breaks, and what remains of it. An obstacle sets its broken form loose and is switched off, then
 * destroyed; a bottle stays as the parent of its pieces and is removed later, which is when the
 * bottle counts fall. The saved chapter decides whether a bottle can break at all. Both
 * countBottles fields are static, so the test that reads them sets them first. The last test
 * covers the marker that keeps bottles on their parents.
 */
#include "game/targets/ImpactForce.h"
#include "TargetsFixture.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/progress/PlayerPrefManager.h"
#include "game/targets/BottleController.h"
#include "game/targets/BreakableBottleActive.h"
#include "game/targets/ChapterBottleCounters.h"

using game::BreakableBottleCounter;
using game::ChrismasBottleCounter;
using game::ImpactForce;

namespace
{

struct Breakables : targets_test::TargetsTest
{
    /// An obstacle with a sprite, a cracked sprite and an inactive broken form.
    ImpactForce* Obstacle(const std::string& name, int threshold)
    {
        engine::SceneObject* o = Make(name, "CrateObstacle");
        o->AddComponent<engine::SpriteRenderer>("SpriteRenderer")->sprite = "crate";
        auto* f = o->AddComponent<ImpactForce>("ImpactForce");
        f->breakforce = threshold;
        f->broken = {"crate_cracked"};
        Make("Broken", "Untagged", o, false);
        return f;
    }
    /// A bottle that breaks by impact: renderer, body, box collider and an inactive broken form.
    ImpactForce* Bottle(const std::string& name, int threshold)
    {
        engine::SceneObject* o = Make(name, "Bottle");
        o->AddComponent<engine::SpriteRenderer>("SpriteRenderer");
        // Without gravity the bottle does not fall, so the hits it takes are those a test hands
        // in.
        o->AddComponent<engine::Rigidbody2D>("Rigidbody2D")->gravityScale = 0.0f;
        o->AddComponent<engine::BoxCollider2D>("BoxCollider2D");
        auto* f = o->AddComponent<ImpactForce>("ImpactForce");
        f->breakforce = threshold;
        Make("Pieces", "Untagged", o, false);
        return f;
    }
};

} // namespace

TEST_F(Breakables, ImpactAddsUpAndCracksPastTheIntegerHalf)
{
    enum State
    {
        Whole,
        Cracked,
        Broken
    };
    // Each hit adds its speed to the sum. With threshold 10 the sums 4, 8 and 11 give whole,
    // cracked past the half of 5, and broken. With threshold 7 a sum of 3 is not yet past the
    // half, but 3.2 is. Threshold 0 breaks on a hit of speed 0, so reaching the threshold is
    // enough to break, while cracking needs more than the half.
    struct Case
    {
        int threshold;
        std::vector<float> hits;
        std::vector<State> after;
    } cases[] = {
        {0, {0.0f}, {Broken}},
        {7, {4.0f, 4.0f}, {Cracked, Broken}},
        {7, {3.0f, 0.2f}, {Whole, Cracked}}, // the half of 7 is 3, not 3.5
        {10, {4.0f, 4.0f, 3.0f}, {Whole, Cracked, Broken}},
    };
    for (const Case& c : cases)
    {
        Reload();
        ImpactForce* f = Obstacle("Crate", c.threshold);
        engine::SceneObject* ball = Make("Ball", "Player");
        Start();
        // A broken crate is destroyed a second later and not at once, so this reference can still
        // be read after the last hit.
        engine::SceneObject& crate = *f->GetSceneObject();
        for (size_t i = 0; i < c.hits.size(); ++i)
        {
            SCOPED_TRACE("threshold " + std::to_string(c.threshold) + ", hit " + std::to_string(i + 1));
            // The factors 0.6 and 0.8 make a vector of length 1, so a hit of 4 comes in as (2.4,
            // -3.2). Neither part alone reaches 4, which shows that the length of the velocity is
            // what adds up.
            Touch(*f, *ball, {0.6f * c.hits[i], -0.8f * c.hits[i]}); // a speed of hits[i]
            // Being switched off is asked first, as it means broken whatever sprite the crate
            // still has.
            State s = !crate.IsActiveSelf()                                                     ? Broken
                      : crate.GetComponent<engine::SpriteRenderer>()->sprite == "crate_cracked" ? Cracked
                                                                                                : Whole;
            EXPECT_EQ(s, c.after[i]) << "accumulated " << f->magnitude;
        }
    }
}

TEST_F(Breakables, ABrokenObstacleLeavesItsBrokenFormAndIsDestroyedASecondLater)
{
    ImpactForce* f = Obstacle("Crate", 5);
    engine::SceneObject* ball = Make("Ball", "Player");
    Start();
    // The handle turns false once the object is destroyed, which the checks below rely on; a plain
    // pointer would dangle by then.
    engine::Ref<engine::SceneObject> crate = f->GetSceneObject();
    Touch(*f, *ball, {6.0f, 0.0f});
    EXPECT_EQ(crate->tag, "Awin");
    engine::SceneObject* form = S().Find("Broken");
    ASSERT_NE(form, nullptr) << "the broken form is set loose";
    EXPECT_TRUE(form->IsActiveSelf());
    // The two waits enclose the delay of one second: the crate is still there after 0.9 s and gone
    // after 1.1 s.
    RunSeconds(0.9f);
    EXPECT_TRUE(crate);
    RunSeconds(0.2f);
    EXPECT_FALSE(crate) << "destroyed although it was switched off";
    EXPECT_TRUE(form->IsActiveSelf());
}

TEST_F(Breakables, ABottleBreaksOnlyInTheBreakingChaptersAndEachRemovalLowersBothCounts)
{
    for (const char* chapter : {"Jungle", "Breakable", "Chrismas"})
    {
        SCOPED_TRACE(chapter);
        Reload();
        game::PlayerPrefManager::SetCurrentActiveChapter(chapter);
        // Two different starting values, so that the fall of each count can be told apart: 2 to 1
        // and 5 to 4.
        BreakableBottleCounter::countBottles = 2;
        ChrismasBottleCounter::countBottles = 5;
        ImpactForce* f = Bottle("Bottle", 3);
        engine::SceneObject* ground = Make("Ground", "Ground");
        Start();
        engine::Ref<engine::SceneObject> bottle = f->GetSceneObject();
        // A speed of 4 is past the threshold of 3, so only the chapter can keep the bottle whole.
        // In "Jungle" the hit still adds to magnitude.
        Touch(*f, *ground, {0.0f, 4.0f});
        if (std::string(chapter) == "Jungle")
        {
            EXPECT_EQ(bottle->tag, "Bottle") << "the main chapter counts bottles as they land";
            EXPECT_FLOAT_EQ(f->magnitude, 4.0f);
            RunSeconds(2.0f);
            EXPECT_TRUE(bottle);
            continue;
        }
        EXPECT_EQ(bottle->tag, "Awin");
        // The bottle itself has to stay active, because its pieces remain its children and would
        // be hidden with it. Its renderer and collider are switched off instead, and its body is
        // made static.
        EXPECT_TRUE(S().Find("Bottle/Pieces")->IsActiveSelf());
        EXPECT_FALSE(bottle->GetComponent<engine::SpriteRenderer>()->IsEnabled());
        EXPECT_FALSE(bottle->GetComponent<engine::BoxCollider2D>()->IsEnabled());
        EXPECT_EQ(bottle->GetComponent<engine::Rigidbody2D>()->GetBodyType(),
                  engine::Rigidbody2D::BodyType::Static);
        // The removal falls between 1.4 s and 1.6 s after the hit, and the count must not move
        // before it.
        RunSeconds(1.4f);
        EXPECT_EQ(BreakableBottleCounter::countBottles, 2) << "counted only when removed";
        RunSeconds(0.2f);
        EXPECT_FALSE(bottle);
        // Both counts fall by one whichever of the two chapters is being played.
        EXPECT_EQ(BreakableBottleCounter::countBottles, 1);
        EXPECT_EQ(ChrismasBottleCounter::countBottles, 4);
    }
}

TEST_F(Breakables, AChapterMarkerKeepsBottlesOnTheirParents)
{
    // With an object tagged "Chapter" in the level the bottle's BottleController ends up disabled
    // after Start(), and without one it stays enabled.
    for (bool marker : {false, true})
    {
        SCOPED_TRACE(marker ? "with a Chapter marker" : "without");
        Reload();
        if (marker)
            Make("Marker", "Chapter");
        engine::SceneObject* holder = Make("Holder");
        engine::SceneObject* bottle = Make("Bottle", "Bottle", holder);
        auto* controller = bottle->AddComponent<game::BottleController>("BottleController");
        bottle->AddComponent<game::BreakableBottleActive>("BreakableBottleActive");
        engine::SceneObject* ball = Make("Ball", "Player");
        Start();
        EXPECT_EQ(controller->IsEnabled(), !marker);
        // A disabled behaviour gets no contacts from the engine; an enabled one lets go.
        if (controller->IsEnabled())
            Touch(*controller, *ball);
        // Without the marker the ball's touch has taken the bottle off its holder; with it the
        // bottle still hangs there.
        EXPECT_EQ(bottle->transform.GetParent() != nullptr, marker);
    }
}
