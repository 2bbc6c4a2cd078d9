// The menu's level select: stars, locks, chapter access, the done counters, the music switch and
// picking a level.
#include "MenuFixture.h"
#include "engine/audio/AudioSystem.h"
#include "engine/device/Device.h"
#include "engine/prefs/PrefStore.h"
#include <climits>

using menu_test::kChapters;
using menu_test::MenuFixture;
using nlohmann::json;

namespace
{
struct LevelSelect : MenuFixture
{
};

// These helpers build events in the form Recorded returns them, with the frame and time stamps
// already erased, so whole objects can be compared. The pref events come from the write observer
// that MenuFixture installs.
json Pref(const std::string& key, json value)
{
    return {{"ev", "pref"}, {"key", key}, {"value", value}};
}
json Active(const std::string& path, bool on)
{
    return {{"ev", "active"}, {"path", path}, {"on", on}};
}
json Event(const std::string& name)
{
    return {{"ev", "analytics"}, {"name", name}};
}
} // namespace

TEST_F(LevelSelect, AFreshInstallOpensLevelZeroOfEveryChapterAndChapterThreeOnly)
{
    // The clock is stopped and the sound muted beforehand, so the checks for 1.0 below prove that
    // the menu's start sets both values and does not merely find them so.
    e.GetClock().SetTimeScale(0.0f);
    e.GetAudio().SetListenerVolume(0.0f);
    Open();
    for (const auto& chapter : kChapters)
        for (int k = 0; k < chapter.buttons; ++k)
        {
            EXPECT_EQ(StarsLit(chapter.name, k), 0) << chapter.name << k;
            // A done counter of 0 opens index 0 alone: the counter is also the index of the next
            // level to play.
            EXPECT_EQ(On("Lock" + chapter.name + std::to_string(k)), k != 0) << chapter.name << k;
        }
    EXPECT_FALSE(On("Chapter2"));
    EXPECT_TRUE(On("Chapter2Locked"));
    EXPECT_TRUE(On("Chapter3"));
    EXPECT_FALSE(On("Chapter3Locked"));
    EXPECT_EQ(TextOf("JungleText"), "0/8");
    EXPECT_EQ(TextOf("BreakableText"), "0/5");
    EXPECT_EQ(TextOf("ChrismasText"), "0/4");
    EXPECT_TRUE(On("Music") && On("MusicOn"));
    EXPECT_FALSE(On("MusicOff"));
    EXPECT_EQ(e.GetAudio().GetListenerVolume(), 1.0f);
    EXPECT_EQ(e.GetClock().TimeScale(), 1.0f);
    EXPECT_TRUE(On("Ball0"));
    EXPECT_FALSE(On("Ball1")) << "only ball entry 0 is switched on";
    EXPECT_EQ(TextOf("CoinText"), "0");
}

TEST_F(LevelSelect, ChapterTwoOpensAtSixMainLevelsDoneCountedAtTheMenusStart)
{
    // One value on each side of the limit and the limit itself: 5 keeps the chapter shut, 6 and 7
    // open it.
    for (auto [done, open] : {std::pair{5, false}, {6, true}, {7, true}})
    {
        Save("LevelDone", done);
        Open();
        EXPECT_EQ(On("Chapter2"), open) << done;
        EXPECT_EQ(On("Chapter2Locked"), !open) << done;
    }
    Save("LevelDone", 5);
    Open();
    Save("LevelDone", 6);
    Frames(2);
    EXPECT_FALSE(On("Chapter2")) << "the value read at the start decides";
    EXPECT_EQ(TextOf("JungleText"), "6/8") << "the counter texts read the store every frame";
}

TEST_F(LevelSelect, AStarKeyLightsThatManyStarsAndOtherValuesNone)
{
    const std::string prefixes[] = {"Stars", "BreakableStars", "ChrismasStars"};
    const std::string doneKeys[] = {"LevelDone", "BreakableLevelDone", "ChrismasLevelDone"};
    for (size_t c = 0; c < 3; ++c)
        for (auto [value, lit] : {std::pair{1, 1}, {2, 2}, {3, 3}, {0, 0}, {4, 0}, {-1, 0}})
        {
            // Open leaves saved keys in place, so the values of the previous round are cleared
            // before this one writes its own.
            e.GetPrefs().DeleteAll();
            // Two done means indexes 0 and 1. Level 1 is therefore the last whose stars may show,
            // and level 2 is open but stays dark even with 3 saved.
            Save(doneKeys[c], 2);
            Save(prefixes[c] + "1", value);
            Save(prefixes[c] + "2", 3); // level 2 is not done yet: no stars shown
            Open();
            EXPECT_EQ(StarsLit(kChapters[c].name, 1), lit) << prefixes[c] << " = " << value;
            EXPECT_EQ(StarsLit(kChapters[c].name, 2), 0) << prefixes[c];
            // The next chapter, wrapping round from index 2 to 0.
            EXPECT_EQ(StarsLit(kChapters[(c + 1) % 3].name, 1), 0) << "only the chapter's own keys";
        }
}

TEST_F(LevelSelect, DoneCountersPastTheButtonsOrNegativeStayWithinTheArrays)
{
    // Every chapter complete (done = its number of buttons), past it, or a negative saved counter.
    for (int extra : {0, 1, INT_MAX - 8})
    {
        e.GetPrefs().DeleteAll();
        const std::string prefixes[] = {"Stars", "BreakableStars", "ChrismasStars"};
        const std::string doneKeys[] = {"LevelDone", "BreakableLevelDone", "ChrismasLevelDone"};
        for (size_t c = 0; c < 3; ++c)
        {
            // With 8 buttons and 8 done, the next level would be index 8, one past the last lock.
            // The largest extra is INT_MAX - 8 because the biggest chapter has 8 buttons: the sum
            // reaches INT_MAX exactly, and the smaller chapters stay below it, so the addition
            // cannot overflow.
            Save(doneKeys[c], kChapters[c].buttons + extra);
            for (int k = 0; k < kChapters[c].buttons; ++k)
                Save(prefixes[c] + std::to_string(k), 3);
        }
        Open();
        for (const auto& chapter : kChapters)
            for (int k = 0; k < chapter.buttons; ++k)
            {
                EXPECT_FALSE(On("Lock" + chapter.name + std::to_string(k))) << chapter.name << k;
                EXPECT_EQ(StarsLit(chapter.name, k), 3) << chapter.name << k;
            }
    }
    // The store is not cleared here, so the star keys of the last round still hold 3. Level 0
    // showing no stars below is thus due to the negative counter and not to missing keys.
    for (const char* key : {"LevelDone", "BreakableLevelDone", "ChrismasLevelDone"})
        Save(key, -4);
    Open();
    for (const auto& chapter : kChapters)
    {
        EXPECT_FALSE(On("Lock" + chapter.name + "0")) << "level 0 stays open";
        EXPECT_TRUE(On("Lock" + chapter.name + "1"));
        EXPECT_EQ(StarsLit(chapter.name, 0), 0);
    }
    EXPECT_EQ(TextOf("JungleText"), "-4/8") << "the text shows the saved value as it is";
}

TEST_F(LevelSelect, MusicOffIsReportedBeforeTheKeyChangesAndOnAfterIt)
{
    Open();
    // Recording starts after Open, which keeps the writes and switches of the menu's own start out
    // of the expected list.
    Record();
    Menu().AudioToggle();
    Menu().AudioToggle();
    // The key holds 1 for off and 0 for on. Switching off sends its event first and then saves;
    // switching on saves, changes the icons and sends its event last.
    std::vector<json> expected = {
        Event("MusicOffClicked"),  Pref("Music", 1),        Active("Music", false), Active("MusicOn", false),
        Active("MusicOff", true),  Pref("Music", 0),        Active("Music", true),  Active("MusicOn", true),
        Active("MusicOff", false), Event("MusicOnClicked"),
    };
    EXPECT_EQ(Recorded(), expected);
    EXPECT_EQ(e.GetAudio().GetListenerVolume(), 1.0f) << "the toggle leaves the volume to the next start";
}

TEST_F(LevelSelect, TheSavedMusicSettingMutesTheMenuAtItsStart)
{
    // Only 0 of these leaves the music on; 2 mutes the menu just as 1 does.
    for (auto [music, off] : {std::pair{0, false}, {1, true}, {2, true}})
    {
        Save("Music", music);
        Open();
        EXPECT_EQ(e.GetAudio().GetListenerVolume(), off ? 0.0f : 1.0f) << music;
        EXPECT_EQ(On("Music"), !off);
        EXPECT_EQ(On("MusicOn"), !off);
        EXPECT_EQ(On("MusicOff"), off);
    }
    Menu().AudioToggle(); // a value other than 1 counts as on for the toggle: it switches off
    EXPECT_EQ(Saved("Music"), 1);
}

TEST_F(LevelSelect, PickingALevelSavesTheChapterAndLevelAndLoadsTheGameScene)
{
    using Pick = void (game::MenuManager::*)(int);
    struct Case
    {
        // A member pointer lets one loop run all three pick methods, which differ in the chapter
        // name and the level key they save.
        Pick pick;
        std::string chapter, levelKey;
    };
    const Case cases[] = {{&game::MenuManager::SelectLevel, "Jungle", "Level"},
                          {&game::MenuManager::SelectBreakableLevel, "Breakable", "BreakableLevel"},
                          {&game::MenuManager::SelectChrismasLevel, "Chrismas", "ChrismasLevel"}};
    for (const Case& c : cases)
    {
        Open();
        // Build has just noted the load of MainMenu; dropping it leaves only what the pick asks
        // for.
        loads.clear();
        Record();
        (Menu().*c.pick)(7);
        // The order matters: both keys are saved before the scene load. The index is stored as
        // given, even though 7 lies past the 5 Breakable and 4 Chrismas buttons, and the event
        // name carries that same index for every chapter.
        std::vector<json> expected = {Pref("CurrentActiveChapter", c.chapter),
                                      Active("Loading", true),
                                      Pref(c.levelKey, 7),
                                      Event("7 Level"),
                                      {{"ev", "scene"}, {"name", "Main"}}};
        EXPECT_EQ(Recorded(), expected) << c.chapter;
        EXPECT_EQ(loads, std::vector<std::string>{"Main"});
    }
}

TEST_F(LevelSelect, TheRewardedVideoButtonReportsAndSavesAndShowsNothing)
{
    Open();
    loads.clear();
    Record();
    Menu().VideoAdReward();
    // Object switches are traced too, so this exact list also rules out any panel coming on.
    EXPECT_EQ(Recorded(), (std::vector<json>{Event("RewardedAdClick"), Pref("RewardAdCallDB", 1)}));
    EXPECT_TRUE(loads.empty());
}

TEST_F(LevelSelect, TheRatingAndPromotionControlsOpenTheirLinks)
{
    Open();
    Record();
    Menu().RateUs("market://details?id=topple");
    Menu().OpenAdGame("https://example.org/bottles");
    std::vector<json> expected = {{{"ev", "link"}, {"url", "market://details?id=topple"}, {"ok", true}},
                                  {{"ev", "link"}, {"url", "https://example.org/bottles"}, {"ok", true}}};
    EXPECT_EQ(Recorded(), expected);
}

TEST_F(LevelSelect, ALinkThatFailsToOpenChangesNothingAndLogsOneLine)
{
    // Stands in for the device's link opener and reports failure for every address, which becomes
    // the false "ok" in the trace.
    struct Refusing : engine::IUrlOpener
    {
        bool Open(const std::string&) override { return false; }
    };
    Open();
    e.GetDevice().urlOpener = std::make_unique<Refusing>();
    loads.clear();
    Record();
    // Emptied so that the size check below counts only the line of the failed link.
    log.clear();
    Menu().RateUs("https://example.org/rate");
    std::vector<json> expected = {{{"ev", "link"}, {"url", "https://example.org/rate"}, {"ok", false}},
                                  {{"ev", "log"}, {"line", "could not open link https://example.org/rate"}}};
    EXPECT_EQ(Recorded(), expected); // no store write, no analytics, no scene load
    EXPECT_TRUE(loads.empty());
    // Has to stop the test on failure, as the next line reads the first entry.
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("https://example.org/rate"), std::string::npos);
}
