#pragma once
#include <functional>
#include <string>

namespace game
{

/// The game's one layer over the progress store: static operations, each bound to one key.
/// Nothing is cached; every call reads or writes the store at once. "Set" operations on counters
/// add their argument; the sums saturate at the 32-bit limits instead of wrapping.
class PlayerPrefManager
{
public:
    static std::string GetCurrentActiveChapter();
    static void SetCurrentActiveChapter(std::string AChap);
    static int GetLevel();
    static void SetLevel(int level);
    static int GetBreakableLevel();
    static void SetBreakableLevel(int level);
    static int GetChrismasLevel();
    static void SetChrismasLevel(int level);
    static int GetLevelDone();
    static void SetLevelDone(int level);
    static int GetBreakableLevelDone();
    static void SetBreakableLevelDone(int level);
    static int GetChrismasLevelDone();
    static void SetChrismasLevelDone(int level);
    static int GetCoins();
    static void SetCoins(int coins);
    static void SetRemainingCoins(int coins);
    static int GetSelectBall();
    static void SetSelectBall(int ball);
    static int GetSlingShotUgrade();
    static void SetSlingShotUpgrade(int sling);
    static float GetSlingShotUpgradePowerAmout();
    static void SetSlingShotUpgradePowerAmout(float amount);

    /// "Music": 0 = sound on, any other value = off.
    static int GetMusic();
    static void SetMusic(int music);
    /// The star key of a chapter's level: prefix ("Stars", "BreakableStars", "ChrismasStars") + level.
    static int GetLevelStars(const std::string& prefix, int level);
    /// "UnlockBall" + ball: 1 when that ball has been bought.
    static int GetBallUnlock(int ball);
    static void SetBallUnlock(int ball, int value);
    /// "RewardAdCallDB": replace.
    static void SetRewardAdCallDB(int value);

    // Pairs that the game keeps but does not call.
    static void SetStars(int levelNumber, int stars);
    static int GetStars();
    static void SetUnlockBall(int ball);
    static int GetUnlockBall();
    static void SetTotalActiveChapter(std::string AChap);
    static std::string GetTotalActiveChapter();
    static void SetActiveChapters(std::string chap);
    static std::string GetActiveChapters();

    /// Adds `amount` to the int key in one step of the store, saturating at INT_MIN/INT_MAX.
    static void AddInt(const std::string& key, int amount);
    /// Runs `writes` as one batch of the store: the keys they write are saved together or not at
    /// all (a reward's counters, a purchase and its payment).
    static bool Together(const std::function<void()>& writes);
    /// Prefix followed by the number in decimal ("Stars" + 12 = "Stars12").
    static std::string NumberedKey(const std::string& prefix, int number);

    static int levelNum;
};

} // namespace game
