// The levels that give a hovering ball (props/ImpulseBall, a BallVelocity body): it sways, and
// left alone it never sets off the level's TNT or presses its red button: the player has to
// knock it there.
#include "../level/ShippedGameScene.h"
#include "engine/prefs/PrefStore.h"
#include "game/slingshot/BallVelocity.h"
#include "game/targets/PlayerManager.h"
#include <cmath>

namespace
{

struct HoveringBall : game_scene::ShippedGameScene
{
};

} // namespace

TEST_F(HoveringBall, SwaysButLeftAloneSetsNothingOff)
{
    struct Case
    {
        const char* chapter;
        const char* key;
        int index;
        const char* hover; ///< the hovering ball's path
        const char* tntBox; ///< or nullptr: the level has a red button instead
    };
    for (Case c : {Case{"Jungle", "Level", 27, "chapter1/Levels/Level28/Hoverer1", "chapter1/Levels/Level28/Tnt1/Box"},
                   Case{"Jungle", "Level", 62, "chapter1/Levels/Level63/Hoverer1", nullptr},
                   Case{"Chrismas", "ChrismasLevel", 7, "chapter3/Levels/Level8/Hoverer", nullptr}})
    {
        e.GetPrefs().SetString("CurrentActiveChapter", c.chapter);
        e.GetPrefs().SetInt(c.key, c.index);
        game::PlayerManager::isRedButtonHitted = false;
        Open();
        const std::string hover = c.hover;
        ASSERT_TRUE(Shown(hover)) << hover;
        ASSERT_TRUE(Find(hover)->GetComponent<game::BallVelocity>());
        engine::Vec3 start = Find(hover)->transform.GetPosition();
        Frames(60);
        engine::Vec3 moved = Find(hover)->transform.GetPosition();
        EXPECT_GT(std::abs(moved.x - start.x) + std::abs(moved.y - start.y), 0.5f) << hover << " sways";
        bool pressed = false;
        for (int i = 0; i < 15 * 60; ++i)
        {
            Frame();
            pressed = pressed || game::PlayerManager::isRedButtonHitted;
        }
        EXPECT_TRUE(Shown(hover)) << hover << " touched no TNT";
        EXPECT_FALSE(pressed) << hover << " pressed no button";
        if (c.tntBox)
        {
            EXPECT_TRUE(Shown(c.tntBox));
        }
    }
}
