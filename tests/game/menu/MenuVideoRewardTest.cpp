// The menu's free video, watched as a player does: the coins it pays show on the coin text at once.
#include "MenuSceneFixture.h"
#include "engine/device/MainThreadAdSdk.h"
#include "engine/device/SimulatedAdNetwork.h"
#include "engine/prefs/PrefStore.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsController.h"

using menu_scene::MenuScene;

namespace
{
constexpr const char* kCoinText = "Canvas/Hud/CoinText";
}

TEST_F(MenuScene, AWatchedVideoRaisesTheBalanceAndTheCoinTextInTheSameFrame)
{
    e.GetPrefs().SetInt("Coins", 30);
    Open();
    auto& network = static_cast<engine::SimulatedAdNetwork&>(
        static_cast<engine::MainThreadAdSdk&>(*e.GetDevice().ads).Inner());
    int pay = game::AdsController::Instance()->rewardCoins;
    ASSERT_GT(pay, 0);
    auto coinText = [&] { return Find(kCoinText)->GetComponent<engine::Text>()->text; };
    EXPECT_EQ(coinText(), "30");

    Frames(70); // the ad loads in 1 s
    Tap("Canvas/Hud/VideoButton");
    Frames(130); // the loading overlay's 2 s
    ASSERT_TRUE(network.IsShown());
    int frames = 0;
    while (e.GetPrefs().GetInt("Coins") == 30 && frames++ < 6 * 60)
        Frame();
    EXPECT_EQ(e.GetPrefs().GetInt("Coins"), 30 + pay);
    EXPECT_EQ(coinText(), std::to_string(30 + pay)) << "shown in the frame the reward came";

    network.CloseAd();
    Frames(120);
    EXPECT_EQ(e.GetPrefs().GetInt("Coins"), 30 + pay) << "one video pays once";
    EXPECT_EQ(coinText(), std::to_string(30 + pay));
}
