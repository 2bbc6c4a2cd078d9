/*
 * Checks that the shop's ring follows the saved ball choice and that a locked ball can't be
 * chosen. Preferences are written before the menu opens, taps then go through the real shop page,
 * and the result is read both from the rings on screen and from the saved values.
 */
#include "MenuSceneFixture.h"
#include "engine/prefs/PrefStore.h"

using namespace menu_scene;

namespace
{
constexpr const char* kBalls = "Overlays/ShopPanel/Balls";

/// The ball whose ring shows, or -1 when none or more than one does.
int Marked(MenuScene& m)
{
    int marked = -1;
    for (int k = 0; k <= 6; ++k)
        if (m.Shown(std::string(kBalls) + "/Slot" + std::to_string(k) + "/Ring"))
        {
            // A second visible ring gives -1, so a test expecting one ball also fails when two are
            // marked.
            if (marked != -1)
                return -1;
            marked = k;
        }
    return marked;
}
} // namespace

TEST_F(MenuScene, TheRingMarksTheSavedBallAndABallThatIsNoneMarksTheStone)
{
    struct Case
    {
        int saved;
        int marked;
    };
    // Only 0 to 6 are balls, so 7 and -3 both fall back to slot 0.
    for (const Case& c : {Case{0, 0}, Case{2, 2}, Case{6, 6}, Case{7, 0}, Case{-3, 0}})
    {
        SCOPED_TRACE(c.saved);
        e.GetPrefs().SetInt("SelectedBall", c.saved);
        Open();
        Tap("Canvas/Strip/Pages/Home/Buttons/Shop");
        EXPECT_TRUE(Shown("Overlays/ShopPanel"));
        EXPECT_EQ(Marked(*this), c.marked);
    }
}

TEST_F(MenuScene, ABallIsPickedOnlyOnceItIsBoughtAndThenCarriesTheRing)
{
    // Enough for ball 3 at 300, leaving 50, which is too little for ball 4.
    e.GetPrefs().SetInt("Coins", 350);
    Open();
    Tap("Canvas/Strip/Pages/Home/Buttons/Shop");
    std::string slot3 = std::string(kBalls) + "/Slot3";

    Tap(slot3); // under its lock: the lock takes the tap
    EXPECT_EQ(Marked(*this), 0);
    EXPECT_EQ(e.GetPrefs().GetInt("SelectedBall"), 0);

    Tap(std::string(kBalls) + "/Lock3/BuyButton");
    EXPECT_FALSE(Shown(std::string(kBalls) + "/Lock3"));
    EXPECT_EQ(e.GetPrefs().GetInt("Coins"), 50);
    EXPECT_TRUE(Shown(std::string(kBalls) + "/Lock4")) << "the next ball costs 400";

    // The same tap that did nothing before now selects, since the purchase has removed the lock.
    Tap(slot3);
    EXPECT_EQ(Marked(*this), 3);
    EXPECT_EQ(e.GetPrefs().GetInt("SelectedBall"), 3);

    Tap(std::string(kBalls) + "/Slot0");
    EXPECT_EQ(Marked(*this), 0);
    EXPECT_EQ(e.GetPrefs().GetInt("SelectedBall"), 0);
}
