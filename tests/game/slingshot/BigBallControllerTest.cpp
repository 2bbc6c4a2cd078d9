// The big ball knocks on planks: each new contact with a "Plank" sounds the level controller's
// big-ball clip, anything else is silent; the shipped wooden platforms are such planks.
#include "game/slingshot/BigBallController.h"
#include "../level/ShippedGameScene.h"
#include "../targets/TargetsFixture.h"
#include "engine/audio/AudioSource.h"
#include "engine/prefs/PrefStore.h"
#include <algorithm>

namespace
{

struct BigBall : targets_test::TargetsTest
{
};

struct BigBallInGame : game_scene::ShippedGameScene
{
};

int Knocks(const engine::Engine& e)
{
    const auto& played = const_cast<engine::Engine&>(e).GetAudio().GetPlayed();
    return static_cast<int>(std::count_if(played.begin(), played.end(), [](const auto& p) { return p.clip == "ball_ground"; }));
}

} // namespace

TEST_F(BigBall, EveryPlankContactKnocksAndNothingElseDoes)
{
    engine::SceneObject* level = Make("GameManager");
    level->AddComponent<game::GameManager>("GameManager")->bigBallHitGroundSound = {"ball_ground"};
    engine::SceneObject* ball = Make("BigBall");
    auto* big = ball->AddComponent<game::BigBallController>("BigBallController");
    Start();
    ASSERT_TRUE(ball->GetComponent<engine::AudioSource>()) << "a big ball without a source gets one";
    for (const char* tag : {"Ground", "Wood", "Bottle", "Untagged"})
        Touch(*big, *Make(tag, tag));
    EXPECT_EQ(Knocks(e), 0);
    engine::SceneObject* plank = Make("Plank", "Plank");
    Touch(*big, *plank);
    Touch(*big, *plank);
    EXPECT_EQ(Knocks(e), 2);
}

TEST_F(BigBallInGame, TheBoulderOfMainLevel12KnocksOnItsPlank)
{
    e.GetPrefs().SetInt("Level", 11); // content/levels/jungle/12.json: the boulder rests on a plank
    Open();
    Frames(10);
    EXPECT_GE(Knocks(e), 1);
}
