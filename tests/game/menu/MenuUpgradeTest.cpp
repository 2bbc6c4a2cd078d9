// The slingshot upgrade: prices, costs, the bar, the button, and the two keys it keeps apart.
#include "MenuFixture.h"
#include "engine/audio/AudioSystem.h"
#include "engine/prefs/PrefStore.h"

using menu_test::MenuFixture;

namespace
{
struct Upgrade : MenuFixture
{
    float Bar() { return Find("Bar")->GetComponent<engine::Image>()->fillAmount; }
    // The count runs on through a whole test unless ClearPlayed() is called, so expectations after
    // several purchases are cumulative.
    size_t SoundsPlayed() { return e.GetAudio().GetPlayed().size(); }
};
} // namespace

TEST_F(Upgrade, FiveStepsCost240CoinsAtRisingPricesAndThenTheButtonIsOff)
{
    struct Step
    {
        int priceBefore, balanceAfter;
        std::string priceAfter;
    };
    // The five prices 20, 35, 50, 60 and 75 add up to 240, so the opening balance ends at exactly
    // 0. The last row keeps "75" as its price afterwards, because no sixth price replaces the text
    // within the same visit.
    const Step steps[] = {{20, 220, "35"}, {35, 185, "50"}, {50, 135, "60"}, {60, 75, "75"}, {75, 0, "75"}};
    Save("Coins", 240);
    Open();
    float expectedFill = 0.0f;
    for (int n = 0; n < 5; ++n)
    {
        SCOPED_TRACE(n);
        EXPECT_EQ(TextOf("PriceText"), std::to_string(steps[n].priceBefore));
        EXPECT_TRUE(ButtonAt("Upgrade").interactable);
        ButtonAt("Upgrade").Click();
        // Added up step by step instead of computed as n * 0.2f: the comparison below is exact, so
        // the test must round the same way as the saved sum.
        expectedFill += 0.2f;
        EXPECT_EQ(Saved("Coins"), steps[n].balanceAfter);
        EXPECT_EQ(TextOf("CoinText"), std::to_string(steps[n].balanceAfter));
        EXPECT_EQ(TextOf("PriceText"), steps[n].priceAfter);
        EXPECT_EQ(Saved("SlingShot"), n + 1);
        EXPECT_EQ(e.GetPrefs().GetFloat("UpGradeAmpunt"), expectedFill);
        // An assertion, so that back() is not reached on an empty list when no sound was played.
        ASSERT_EQ(SoundsPlayed(), static_cast<size_t>(n + 1));
        EXPECT_EQ(e.GetAudio().GetPlayed().back().clip, "upgrade");
        EXPECT_EQ(e.GetAudio().GetPlayed().back().source, "Menu");
    }
    EXPECT_EQ(e.GetPrefs().GetFloat("UpGradeAmpunt"), 1.0f) << "five steps of 0.2 make exactly 1";
    EXPECT_FALSE(ButtonAt("Upgrade").interactable);

    // With 1000 coins any step could be paid for, so an unchanged balance shows that the step
    // count stops the purchase, not the price.
    Save("Coins", 1000);
    Menu().UpgradeSlingShot(); // past the last step, even when called directly
    EXPECT_EQ(Saved("Coins"), 1000);
    EXPECT_EQ(Saved("SlingShot"), 5);

    Open(); // a later visit: the button stays off, the price keeps the editor's text
    EXPECT_FALSE(ButtonAt("Upgrade").interactable);
    EXPECT_EQ(TextOf("PriceText"), "editor");
}

TEST_F(Upgrade, ABalanceJustShortOfThePriceBuysNothing)
{
    // The first step costs 20: a balance of 19 is refused, and 20 is enough and leaves 0.
    for (auto [balance, bought] : {std::pair{19, false}, {20, true}})
    {
        // Both cases run in one engine, so saved values and recorded sounds are cleared to make
        // the second independent of the first.
        e.GetPrefs().DeleteAll();
        e.GetAudio().ClearPlayed();
        Save("Coins", balance);
        Open();
        Menu().UpgradeSlingShot();
        EXPECT_EQ(Saved("Coins"), bought ? 0 : 19);
        EXPECT_EQ(TextOf("CoinText"), bought ? "0" : "19");
        EXPECT_EQ(TextOf("PriceText"), bought ? "35" : "20");
        EXPECT_EQ(Saved("SlingShot"), bought ? 1 : 0);
        EXPECT_EQ(Menu().fillAmount, bought ? 0.2f : 0.0f);
        // HasKey tells a key that was never written from one saved as 0, which GetFloat alone
        // could not.
        EXPECT_EQ(e.GetPrefs().HasKey("UpGradeAmpunt"), bought);
        EXPECT_EQ(SoundsPlayed(), bought ? 1u : 0u);
    }
}

TEST_F(Upgrade, TheBarGrowsAtItsTargetPerSecondAndStopsJustPastIt)
{
    e.GetPrefs().SetFloat("UpGradeAmpunt", 0.4f);
    Open();
    // Growth per frame is the target times the frame time: 0.4 / 60 is about 0.0067, so the bar
    // needs about one second whatever its target is.
    const float step = 0.4f / 60.0f;
    EXPECT_NEAR(Bar(), step, 1e-6f) << "the first frame already grows it";
    // Open() has already run one frame, so the 29 below make 30 frames, or half a second.
    Frames(29);
    EXPECT_NEAR(Bar(), 0.2f, 1e-4f) << "half a second: half of the target";
    Frames(60);
    // After 90 frames the bar has had 1.5 s for a one-second climb. It may pass the target by at
    // most one step, and 1e-6 allows for rounding.
    EXPECT_GT(Bar(), 0.4f);
    EXPECT_LE(Bar(), 0.4f + step + 1e-6f);
    float stopped = Bar();
    Frames(30);
    EXPECT_EQ(Bar(), stopped);

    // One step bought makes the next price 35, which the balance just covers. The purchase raises
    // the saved target from 0.4 to 0.6, so one frame adds 0.01 to the stopped bar.
    Save("Coins", 35);
    Save("SlingShot", 1);
    Menu().UpgradeSlingShot(); // a new target of 0.6: growth resumes at 0.6 per second
    Frames(1);
    EXPECT_NEAR(Bar(), stopped + 0.6f / 60.0f, 1e-6f);
}

TEST_F(Upgrade, ABarAtZeroWithNothingBoughtNeverMovesAndOneAboveItsTargetWaits)
{
    // A start of 0.9 with a target of 0.4 shows that the bar does not shrink back. Two seconds of
    // frames would be enough for a full climb.
    for (auto [start, target] : {std::pair{0.0f, 0.0f}, {0.9f, 0.4f}})
    {
        barStart = start;
        e.GetPrefs().SetFloat("UpGradeAmpunt", target);
        Open();
        Frames(120);
        EXPECT_EQ(Bar(), start) << start << " toward " << target;
    }
}

TEST_F(Upgrade, ThePriceFollowsTheStepCountAndTheButtonFollowsTheBarKey)
{
    struct Case
    {
        int steps;
        float bar;
        std::string price;
        bool usable;
    };
    const Case cases[] = {
        {0, 1.0f, "20", false},     // the bar full, nothing bought: price of step one, button off
        {4, 0.99999f, "75", true},  // only exactly 1.0 turns the button off
        {5, 0.4f, "editor", true},  // all bought by count: editor text, button on
        {-1, 0.0f, "editor", true}, // a negative count: no price shown either
    };
    for (const Case& c : cases)
    {
        e.GetPrefs().DeleteAll();
        Save("SlingShot", c.steps);
        e.GetPrefs().SetFloat("UpGradeAmpunt", c.bar);
        Save("Coins", 500);
        Open();
        EXPECT_EQ(TextOf("PriceText"), c.price) << c.steps << "/" << c.bar;
        EXPECT_EQ(ButtonAt("Upgrade").interactable, c.usable) << c.steps << "/" << c.bar;
        // Only counts 0 to 4 have a next step. Outside them 500 coins would cover any of the five
        // prices, so an unchanged balance means the count itself was refused.
        if (c.steps < 0 || c.steps > 4)
        {
            Menu().UpgradeSlingShot();
            EXPECT_EQ(Saved("Coins"), 500) << "no step for sale at " << c.steps;
        }
    }
}

TEST_F(Upgrade, SelectBallSavesWhateverIndexItIsGiven)
{
    Open();
    // The index goes into the key without a range check, so even -1 is stored as given.
    for (int index : {0, 3, 9, -1})
    {
        Menu().SelectBall(index);
        EXPECT_EQ(Saved("SelectedBall"), index);
    }
}
