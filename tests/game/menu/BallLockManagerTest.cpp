// The ball page: prices, locks, one charge per ball, and select controls only for balls owned.
#include "MenuFixture.h"
#include "engine/prefs/PrefStore.h"

using menu_test::MenuFixture;

namespace
{
// Reads the page as a player sees it: whether a ball's lock object is on, and whether its select
// button can be used.
struct BallPage : MenuFixture
{
    bool Locked(int k) { return On("BallLock" + std::to_string(k)); }
    bool Selectable(int k) { return ButtonAt("Select" + std::to_string(k)).interactable; }
};
} // namespace

TEST_F(BallPage, BallKCosts100TimesKAndABalanceJustBelowBuysNothing)
{
    // Each price is tried from both sides. For ball 3, a balance of 299 stays untouched, while 300
    // drops to 0 and opens the ball.
    for (int k = 1; k <= 6; ++k)
        for (int balance : {100 * k - 1, 100 * k})
        {
            SCOPED_TRACE("ball " + std::to_string(k) + ", balance " + std::to_string(balance));
            // Clears the purchase and balance saved by the previous round, which would otherwise
            // carry over into this one.
            e.GetPrefs().DeleteAll();
            Save("Coins", balance);
            Open();
            Page().UnlockBall(k);
            bool bought = balance == 100 * k;
            EXPECT_EQ(Saved("Coins"), bought ? 0 : balance);
            EXPECT_EQ(TextOf("CoinText"), bought ? "0" : std::to_string(balance));
            EXPECT_EQ(Saved("UnlockBall" + std::to_string(k)), bought ? 1 : 0);
            EXPECT_EQ(Locked(k), !bought);
            EXPECT_EQ(Selectable(k), bought);
        }
}

TEST_F(BallPage, IndicesOutsideOneToSixAreIgnored)
{
    // More than any ball costs, so only the index can be the reason that nothing is bought.
    Save("Coins", 5000);
    Open();
    for (int index : {0, 7, -1})
        Page().UnlockBall(index);
    EXPECT_EQ(Saved("Coins"), 5000);
    EXPECT_TRUE(Locked(0));
    EXPECT_FALSE(e.GetPrefs().HasKey("UnlockBall0"));
    EXPECT_FALSE(e.GetPrefs().HasKey("UnlockBall7"));
}

TEST_F(BallPage, ABallAlreadyBoughtIsNotChargedAgain)
{
    Save("Coins", 500);
    Save("UnlockBall3", 1); // bought on an earlier visit
    Open();
    Page().UnlockBall(3);
    EXPECT_EQ(Saved("Coins"), 500);
    EXPECT_EQ(TextOf("CoinText"), "500");
    // 500 - 200 leaves 300; a second charge would leave 100.
    Page().UnlockBall(2); // bought now, then asked for again in the same visit
    Page().UnlockBall(2);
    EXPECT_EQ(Saved("Coins"), 300);
}

TEST_F(BallPage, ABallAndAnUpgradeInOneVisitAreChargedToTheSameBalance)
{
    // The ball takes 100 and the upgrade the remaining 20. An upgrade working from its own older
    // copy of the balance would not end at 0.
    Save("Coins", 120);
    Open();
    Page().UnlockBall(1);
    EXPECT_EQ(TextOf("CoinText"), "20");
    Menu().UpgradeSlingShot();
    EXPECT_EQ(Saved("Coins"), 0);
    EXPECT_EQ(TextOf("CoinText"), "0");
    EXPECT_EQ(Saved("SlingShot"), 1);
}

TEST_F(BallPage, OnlyBallZeroAndTheBallsBoughtCanBeSelected)
{
    Save("UnlockBall2", 1);
    Save("UnlockBall5", 1);
    // Only a saved 1 counts as bought, so ball 4 must stay locked.
    Save("UnlockBall4", 2); // not the "bought" value
    Open();
    for (int k = 0; k <= 6; ++k)
    {
        bool owned = k == 0 || k == 2 || k == 5;
        // Ball 0 is owned, yet its entry still reads as locked because the page leaves that object
        // alone.
        EXPECT_EQ(Locked(k), !owned || k == 0) << "lock " << k << " (entry 0 is never touched)";
        EXPECT_EQ(Selectable(k), owned) << "select " << k;
    }
    // Clicking a button that is not interactable must save nothing, not even a default choice.
    ButtonAt("Select4").Click();
    EXPECT_FALSE(e.GetPrefs().HasKey("SelectedBall")) << "a ball not bought is not offered";
    ButtonAt("Select5").Click();
    EXPECT_EQ(Saved("SelectedBall"), 5);
}
