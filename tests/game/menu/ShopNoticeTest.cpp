// The shipped shop tells a player short of coins so, by the control pressed, for a moment.
#include "MenuSceneFixture.h"
#include "engine/prefs/PrefStore.h"
#include "engine/ui/Text.h"

using menu_scene::MenuScene;

namespace
{
constexpr const char* kShop = "Overlays/ShopPanel";

// Starts each test with the shop open and 150 coins, which pay for the first ball or an upgrade
// but not for the second or third ball. The coins are saved before Open() so that the menu loads
// with them.
struct Shop : MenuScene
{
    Shop()
    {
        e.GetPrefs().SetInt("Coins", 150);
        Open();
        Tap("Canvas/Hud/ShopButton");
    }
    std::string Lock(int k) { return std::string(kShop) + "/Balls/Lock" + std::to_string(k); }
    bool ShortShown(int k) { return Shown(Lock(k) + "/ShortOfCoins"); }
    bool UpgradeShortShown() { return Shown(std::string(kShop) + "/Upgrade/ShortOfCoins"); }
};
} // namespace

TEST_F(Shop, BuyingABallTooDearShowsItsNoticeForAMomentAndChargesNothing)
{
    Tap(Lock(3) + "/BuyButton");
    EXPECT_TRUE(ShortShown(3));
    EXPECT_EQ(e.GetPrefs().GetInt("Coins"), 150);
    EXPECT_TRUE(Shown(Lock(3)));
    // Ball 2 is also beyond 150 coins, so its notice takes the place of ball 3's.
    Tap(Lock(2) + "/BuyButton"); // one notice at a time
    EXPECT_TRUE(ShortShown(2));
    EXPECT_FALSE(ShortShown(3));
    Frames(100); // 1.6 s
    EXPECT_FALSE(ShortShown(2));
}

TEST_F(Shop, ABallThePlayerCanPayForShowsNoNotice)
{
    Tap(Lock(1) + "/BuyButton");
    // The first ball costs 100, so 50 of the 150 coins are left.
    EXPECT_EQ(e.GetPrefs().GetInt("Coins"), 50);
    for (int k = 1; k <= 6; ++k)
        EXPECT_FALSE(ShortShown(k)) << k;
}

TEST_F(Shop, AnUpgradeTooDearShowsTheUpgradeNotice)
{
    Tap(std::string(kShop) + "/Upgrade/UpgradeButton"); // 20 of 150: bought
    EXPECT_FALSE(UpgradeShortShown());
    // Lowers the balance directly, so that the next upgrade step cannot be paid for.
    e.GetPrefs().SetInt("Coins", 10);
    Tap(std::string(kShop) + "/Upgrade/UpgradeButton");
    EXPECT_TRUE(UpgradeShortShown());
    EXPECT_EQ(e.GetPrefs().GetInt("Coins"), 10);
    // Still 1 from the first press: the refused one neither charges nor counts.
    EXPECT_EQ(e.GetPrefs().GetInt("SlingShot"), 1);
}
