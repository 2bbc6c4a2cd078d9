// Past the last main level the redrawn level can be a multi-ball one (85 to 99) while the ball
// kind, chosen before the redraw, is the player's own, which has no split template. A touch in
// flight must then leave the ball flying: the shot is not lost.
#include "ShippedGameScene.h"
#include "engine/device/Device.h"
#include "engine/input/InputSystem.h"
#include "engine/prefs/PrefStore.h"
#include "game/slingshot/ProjectileController.h"

using game_scene::Kind;
using game_scene::ShippedGameScene;

TEST_F(ShippedGameScene, PastTheLastLevelATouchInFlightNeverLosesTheShot)
{
    int drawn = -1;
    for (uint64_t seed = 1; seed < 300 && (drawn < 86 || drawn > 98); ++seed)
    {
        e.GetPrefs().SetInt("Level", 120); // one past the last of the 120 main levels
        e.GetPrefs().SetInt("SelectedBall", 0);
        e.GetDevice().random.Seed(seed);
        Open();
        drawn = e.GetPrefs().GetInt("Level");
    }
    // 86 to 98: a multi-ball level without level 85's panel, which stops the clock.
    ASSERT_TRUE(drawn >= 86 && drawn <= 98) << "no seed redrew a multi-ball level";
    ASSERT_EQ(Gm().selectedBall, 0);

    std::vector<std::string> log;
    engine::Log::SetSink([&log](const std::string& l) { log.push_back(l); });
    Aim();
    Pointer(Kind::Release, game_scene::kPullTo);
    auto* launcher = Ball().GetComponent<game::ProjectileController>();
    for (int i = 0; i < 60 && !launcher->BallReleased; ++i)
        Frame();
    ASSERT_TRUE(launcher->BallReleased);
    Pointer(Kind::Press, {640.0f, 200.0f}); // a tap in flight, held
    Frames(10);
    engine::Log::SetSink(nullptr);

    EXPECT_TRUE(Ball().IsActiveSelf()) << "the ball flies on";
    EXPECT_GT(BallBody().GetVelocity().x, 1.0f);
    for (const std::string& line : log)
        EXPECT_EQ(line.find("no template"), std::string::npos) << line;
    e.GetInput().Queue({Kind::Release, {640.0f, 200.0f}});
    Frame();
}
