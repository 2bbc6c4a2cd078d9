#include "game/targets/TntManager.h"
#include "TargetsFixture.h"
#include "game/targets/PlayerManager.h"

using game::PlayerManager;
using game::TntManager;

namespace
{

struct Tnts : targets_test::TargetsTest
{
    struct Tnt
    {
        engine::SceneObject *box, *blast, *effect;
    };
    /// A TNT box with its blast and effect beside it (not below it: the box goes when it blows).
    Tnt MakeTnt(const std::string& name)
    {
        Tnt t{Make(name, "Tnt"), Make(name + "Blast", "Untagged", nullptr, false),
              Make(name + "Effect", "Untagged", nullptr, false)};
        auto* m = t.box->AddComponent<TntManager>("TntManager");
        m->explodePrefab = t.blast;
        m->explosionEffect = t.effect;
        return t;
    }
};

} // namespace

TEST_F(Tnts, OneHitExplodesOneOfTwoTntsAndASecondHitTheOther)
{
    PlayerManager::isTntTriggered = false;
    Tnt first = MakeTnt("First");
    Tnt second = MakeTnt("Second");
    Start();
    Run(30);
    EXPECT_TRUE(first.box->IsActiveSelf() && second.box->IsActiveSelf()) << "nothing blows without a hit";

    PlayerManager::isTntTriggered = true;
    Run(1);
    EXPECT_FALSE(PlayerManager::isTntTriggered);
    EXPECT_FALSE(first.box->IsActiveSelf()) << "the first TNT whose step runs takes the hit";
    EXPECT_TRUE(first.blast->IsActiveSelf());
    EXPECT_TRUE(first.effect->IsActiveSelf());
    EXPECT_TRUE(second.box->IsActiveSelf());
    EXPECT_FALSE(second.blast->IsActiveSelf());

    // The blast is hidden by a call scheduled after its TNT went off, 0.2 s later.
    RunSeconds(0.15f);
    EXPECT_TRUE(first.blast->IsActiveSelf());
    RunSeconds(0.1f);
    EXPECT_FALSE(first.blast->IsActiveSelf());
    EXPECT_TRUE(first.effect->IsActiveSelf()) << "the effect is left on";

    PlayerManager::isTntTriggered = true;
    Run(1);
    EXPECT_FALSE(second.box->IsActiveSelf());
    EXPECT_TRUE(second.blast->IsActiveSelf());
    EXPECT_FALSE(PlayerManager::isTntTriggered);
}

TEST_F(Tnts, ATntWithoutBlastOrEffectStillGoesWithOneLogLineEach)
{
    engine::SceneObject* box = Make("Bare", "Tnt");
    box->AddComponent<TntManager>("TntManager");
    Start();
    log.clear();
    PlayerManager::isTntTriggered = true;
    Run(30);
    EXPECT_FALSE(box->IsActiveSelf());
    EXPECT_FALSE(PlayerManager::isTntTriggered);
    EXPECT_EQ(log.size(), 2u);
}
