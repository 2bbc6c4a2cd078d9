// The sounds of a level's own moments in the shipped game scene: the sling stretched by a press
// and let go by a shot, and the jingle of a loss.
#include "../level/ShippedGameScene.h"
#include "engine/audio/AudioSystem.h"
#include <algorithm>

namespace
{
struct LevelSounds : game_scene::ShippedGameScene
{
    int Count(const std::string& clip)
    {
        const auto& played = e.GetAudio().GetPlayed();
        return static_cast<int>(
            std::count_if(played.begin(), played.end(), [&](const engine::PlayRecord& r) { return r.clip == clip; }));
    }
};
} // namespace

TEST_F(LevelSounds, ThePullStretchesTheSlingAndTheShotLetsItGo)
{
    e.GetAudio().ClearPlayed();
    Aim();
    EXPECT_EQ(Count("sling_stretch"), 1) << "once, as the pull begins";
    EXPECT_EQ(Count("sling_release"), 0);
    Pointer(game_scene::Kind::Release, game_scene::kPullTo);
    Frames(30); // the ball leaves the sling as the spring has thrown it
    EXPECT_EQ(Count("sling_release"), 1);
    EXPECT_EQ(Count("sling_stretch"), 1);
}

TEST_F(LevelSounds, ALossPlaysItsJingleAsTheGameOverPanelOpens)
{
    e.GetAudio().ClearPlayed();
    Gm().isGameOver = true;
    Frames(60);
    EXPECT_EQ(Count("lose"), 0) << "not before the panel";
    Frames(80);
    ASSERT_TRUE(Shown("Canvas/GameOverPanel"));
    EXPECT_EQ(Count("lose"), 1);
    EXPECT_EQ(Count("win"), 0);
}
