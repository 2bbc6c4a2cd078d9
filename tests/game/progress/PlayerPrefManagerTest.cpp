/*
 * Compares PlayerPrefManager's static functions with the raw store of a running engine. The
 * functions take no store, so the fixture keeps an engine alive for them and reads or writes the
 * same values by their literal keys. Those keys are what saved progress is found under, so a
 * changed spelling in the game fails here. The last test covers GameKeyType, which gives a key's
 * type by its name.
 */
#include "../GameEngine.h"
#include "engine/runtime/Engine.h"
#include "engine/prefs/PrefStore.h"
#include "game/progress/PlayerPrefManager.h"
#include "game/progress/PrefKeys.h"
#include <climits>
#include <gtest/gtest.h>

using game::PlayerPrefManager;

namespace
{
struct PlayerPrefManagerTest : ::testing::Test
{
    // Must stay above the store: members are initialised in this order, and the reference is taken
    // from the engine.
    game_test::GameEngine engine;
    engine::IPrefStore& store = engine.GetPrefs();
};
} // namespace

TEST_F(PlayerPrefManagerTest, FreshInstallReadsDefaults)
{
    EXPECT_EQ(PlayerPrefManager::GetCurrentActiveChapter(), "");
    EXPECT_EQ(PlayerPrefManager::GetLevel(), 0);
    EXPECT_EQ(PlayerPrefManager::GetSelectBall(), 0);
    EXPECT_EQ(PlayerPrefManager::GetCoins(), 0);
    EXPECT_EQ(PlayerPrefManager::GetLevelDone(), 0);
    EXPECT_EQ(PlayerPrefManager::GetSlingShotUpgradePowerAmout(), 0.0f);
    EXPECT_TRUE(store.List().empty()) << "reads must not write";
}

TEST_F(PlayerPrefManagerTest, CoinsAddAndReplace)
{
    store.SetInt("Coins", 10);
    // SetCoins adds to the balance despite its name: 10 + 0 stays 10, then 10 + 3 makes 13.
    // SetRemainingCoins replaces the balance with its argument.
    PlayerPrefManager::SetCoins(0);
    EXPECT_EQ(store.GetInt("Coins"), 10);
    PlayerPrefManager::SetCoins(3);
    EXPECT_EQ(store.GetInt("Coins"), 13);
    PlayerPrefManager::SetRemainingCoins(3);
    EXPECT_EQ(store.GetInt("Coins"), 3);
}

TEST_F(PlayerPrefManagerTest, CountersAddWhatTheyAreGiven)
{
    PlayerPrefManager::SetLevelDone(1);
    PlayerPrefManager::SetLevelDone(1);
    EXPECT_EQ(store.GetInt("LevelDone"), 2);
    PlayerPrefManager::SetBreakableLevelDone(4);
    // A missing key counts as 0 and negative amounts are accepted, so this leaves -1.
    PlayerPrefManager::SetChrismasLevelDone(-1);
    PlayerPrefManager::SetSlingShotUpgrade(1);
    EXPECT_EQ(store.GetInt("BreakableLevelDone"), 4);
    EXPECT_EQ(store.GetInt("ChrismasLevelDone"), -1);
    EXPECT_EQ(store.GetInt("SlingShot"), 1);
}

TEST_F(PlayerPrefManagerTest, SumsSaturateInsteadOfWrapping)
{
    // The plain sum would pass INT_MAX by 4, and signed overflow is undefined in C++, so the
    // result is held at the limit. The second half does the same at INT_MIN.
    store.SetInt("Coins", INT_MAX - 1);
    PlayerPrefManager::SetCoins(5);
    EXPECT_EQ(store.GetInt("Coins"), INT_MAX);
    store.SetInt("LevelDone", INT_MIN + 1);
    PlayerPrefManager::SetLevelDone(-5);
    EXPECT_EQ(store.GetInt("LevelDone"), INT_MIN);
}

TEST_F(PlayerPrefManagerTest, EachOperationUsesItsOwnKey)
{
    // The four integers all differ, so two functions that swapped keys would be noticed.
    PlayerPrefManager::SetCurrentActiveChapter("Breakable");
    PlayerPrefManager::SetLevel(7);
    PlayerPrefManager::SetBreakableLevel(12);
    PlayerPrefManager::SetChrismasLevel(3);
    PlayerPrefManager::SetSelectBall(2);
    PlayerPrefManager::SetSlingShotUpgradePowerAmout(0.4f);
    EXPECT_EQ(store.GetString("CurrentActiveChapter"), "Breakable");
    EXPECT_EQ(store.GetInt("Level"), 7);
    EXPECT_EQ(store.GetInt("BreakableLevel"), 12);
    EXPECT_EQ(store.GetInt("ChrismasLevel"), 3);
    EXPECT_EQ(store.GetInt("SelectedBall"), 2);
    EXPECT_FLOAT_EQ(store.GetFloat("UpGradeAmpunt"), 0.4f);
}

TEST_F(PlayerPrefManagerTest, StarsOfTheLastSetLevel)
{
    // The first argument is the level and the second its stars. GetStars takes no level and
    // answers for the one set last, here 2 for level 9, while level 4 keeps its 3 under its own
    // key.
    PlayerPrefManager::SetStars(4, 3);
    PlayerPrefManager::SetStars(9, 2);
    EXPECT_EQ(store.GetInt("StarCounter4"), 3);
    EXPECT_EQ(PlayerPrefManager::GetStars(), 2);
    PlayerPrefManager::SetUnlockBall(1);
    EXPECT_EQ(store.GetInt("UnlockBall"), 1);
}

TEST(PrefKeys, TypesOfGameKeys)
{
    struct Case
    {
        // Numbered keys need a prefix and a plain index: "Stars0" is known, while no index, a
        // leading zero or a minus sign makes the name unknown, which is reported as nullopt.
        const char* key;
        std::optional<game::PrefType> type;
    } cases[] = {
        {"CurrentActiveChapter", game::PrefType::String},
        {"UpGradeAmpunt", game::PrefType::Float},
        {"Level", game::PrefType::Int},
        {"Stars0", game::PrefType::Int},
        {"BreakableStars12", game::PrefType::Int},
        {"ChrismasStars7", game::PrefType::Int},
        {"UnlockBall3", game::PrefType::Int},
        {"MusicVolume", game::PrefType::Int},
        {"EffectsVolume", game::PrefType::Int},
        {"Stars", std::nullopt},
        {"Stars012", std::nullopt},
        {"Stars-1", std::nullopt},
        {"Nope", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(game::GameKeyType(c.key), c.type) << c.key;
}
