/*
 * Checks how TntManager answers the static flag PlayerManager::isTntTriggered. A test builds boxes
 * in an empty scene, runs their hooks with Start(), raises the flag as a hit would and steps
 * frames, then looks at the active flags, the log lines or the clips played. The flag is shared by
 * the boxes and outlives a scene, so its value on entry to Start() matters.
 */
#include "game/targets/TntManager.h"
#include "TargetsFixture.h"
#include "engine/audio/AudioSource.h"
#include "game/level/GameManager.h"
#include "game/targets/PlayerManager.h"
#include <algorithm>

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
        // Blast and effect start switched off, so finding one active later shows that the TNT
        // turned it on.
        Tnt t{Make(name, "Tnt"), Make(name + "Blast", "Untagged", nullptr, false),
              Make(name + "Effect", "Untagged", nullptr, false)};
        // The fields are filled in before Start(): Make() only queues the objects, and their hooks
        // have not run yet.
        auto* m = t.box->AddComponent<TntManager>("TntManager");
        m->explodePrefab = t.blast;
        m->explosionEffect = t.effect;
        return t;
    }
};

} // namespace

TEST_F(Tnts, OneHitExplodesOneOfTwoTntsAndASecondHitTheOther)
{
    // A flag left true by an earlier test would set off a box in the frame that Start() runs.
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
    // RunSeconds(0.15f) is 9 frames, short of the 0.2 s delay; the 6 frames that follow bring the
    // time to 0.25 s, past it.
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
    // Lines logged during start-up are dropped, so the count below covers the hit alone.
    log.clear();
    PlayerManager::isTntTriggered = true;
    // 30 frames are 0.5 s, so a delayed call to hide the missing blast would fall inside the run
    // and must not add a third line.
    Run(30);
    EXPECT_FALSE(box->IsActiveSelf());
    EXPECT_FALSE(PlayerManager::isTntTriggered);
    EXPECT_EQ(log.size(), 2u);
}

namespace
{

struct TntSoundCase
{
    int tnts;
    bool levelObjectsFirst; ///< the TNTs come before GameManager in the scene (as in "Main")
};

struct TntSound : Tnts, ::testing::WithParamInterface<TntSoundCase>
{
    /// The level controller with its explosion clip, on an object of its own.
    void MakeGameManager()
    {
        engine::SceneObject* o = Make("GameManager");
        o->AddComponent<engine::AudioSource>("AudioSource")->playOnAwake = false;
        o->AddComponent<game::GameManager>("GameManager")->explosionClip = {"tnt_explosion"};
    }
    int Explosions() const
    {
        std::vector<std::string> played = Sounds();
        return static_cast<int>(std::count(played.begin(), played.end(), "tnt_explosion"));
    }
};

} // namespace

TEST_P(TntSound, EachTntThatGoesOffIsHeardOnceWhateverTheSceneOrder)
{
    const TntSoundCase c = GetParam();
    PlayerManager::isTntTriggered = false;
    // Making the manager before or after the boxes is what sets the scene order under test.
    if (!c.levelObjectsFirst)
        MakeGameManager();
    std::vector<Tnt> tnts;
    for (int i = 0; i < c.tnts; ++i)
        tnts.push_back(MakeTnt("Tnt" + std::to_string(i)));
    if (c.levelObjectsFirst)
        MakeGameManager();
    Start();
    for (int i = 0; i < c.tnts; ++i)
    {
        PlayerManager::isTntTriggered = true; // a ball's hit, as in a physics step
        Run(30);
        EXPECT_FALSE(tnts[static_cast<size_t>(i)].box->IsActiveSelf());
        // The count runs over the whole test: with two TNTs it must be 1, then 2. A clip played
        // twice for one hit would give 2 at once.
        EXPECT_EQ(Explosions(), i + 1) << "after hit " << i + 1;
    }
}

INSTANTIATE_TEST_SUITE_P(Tnts, TntSound,
                         ::testing::Values(TntSoundCase{1, true}, TntSoundCase{1, false}, TntSoundCase{2, true},
                                           TntSoundCase{2, false}),
                         [](const ::testing::TestParamInfo<TntSoundCase>& info) {
                             return std::to_string(info.param.tnts) + "Tnt" +
                                    (info.param.levelObjectsFirst ? "BeforeGameManager" : "AfterGameManager");
                         });
