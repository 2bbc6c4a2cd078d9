/*
 * Turns named progress values into reads and writes of string keys in the store that StoreBinding
 * currently supplies. Most accessors are one-line pairs over a fixed key, while stars and ball
 * purchases build their key from a prefix and a number. Some setters replace the value and others
 * add to it, so look at the body before calling one. The key strings, odd spellings included, are
 * what saved progress is found by; changing one leaves the old value behind.
 */
#include "game/progress/PlayerPrefManager.h"
#include "engine/prefs/PrefStore.h"
#include "game/progress/StoreBinding.h"

namespace game
{

// Level of the latest SetStars call, kept in memory only and never written to the store.
int PlayerPrefManager::levelNum = 0;

// Asks the binding on every call and keeps no reference, so each access goes to the store that is
// current at that moment.
static engine::IPrefStore& Store() { return StoreBinding::Current(); }

void PlayerPrefManager::AddInt(const std::string& key, int amount)
{
    Store().AddInt(key, amount);
}

// Passes the store's own result back unchanged, so the caller can tell how the batch ended.
bool PlayerPrefManager::Together(const std::function<void()>& writes)
{
    return Store().Batch(writes);
}

// Puts no separator before the number, so a prefix ending in a digit could collide: "Stars1" with
// 2 and "Stars" with 12 give the same key.
std::string PlayerPrefManager::NumberedKey(const std::string& prefix, int number)
{
    return prefix + std::to_string(number);
}

std::string PlayerPrefManager::GetCurrentActiveChapter() { return Store().GetString("CurrentActiveChapter"); }
void PlayerPrefManager::SetCurrentActiveChapter(std::string AChap) { Store().SetString("CurrentActiveChapter", AChap); }
int PlayerPrefManager::GetLevel() { return Store().GetInt("Level"); }
void PlayerPrefManager::SetLevel(int level) { Store().SetInt("Level", level); }
int PlayerPrefManager::GetBreakableLevel() { return Store().GetInt("BreakableLevel"); }
void PlayerPrefManager::SetBreakableLevel(int level) { Store().SetInt("BreakableLevel", level); }
int PlayerPrefManager::GetChrismasLevel() { return Store().GetInt("ChrismasLevel"); }
void PlayerPrefManager::SetChrismasLevel(int level) { Store().SetInt("ChrismasLevel", level); }
int PlayerPrefManager::GetLevelDone() { return Store().GetInt("LevelDone"); }
// The argument is an increment, not a level number: SetLevelDone(1) raises the stored count by
// one. The Breakable and Chrismas versions work the same way.
void PlayerPrefManager::SetLevelDone(int level) { AddInt("LevelDone", level); }
int PlayerPrefManager::GetBreakableLevelDone() { return Store().GetInt("BreakableLevelDone"); }
void PlayerPrefManager::SetBreakableLevelDone(int level) { AddInt("BreakableLevelDone", level); }
int PlayerPrefManager::GetChrismasLevelDone() { return Store().GetInt("ChrismasLevelDone"); }
void PlayerPrefManager::SetChrismasLevelDone(int level) { AddInt("ChrismasLevelDone", level); }
int PlayerPrefManager::GetCoins() { return Store().GetInt("Coins"); }
// Adds to the balance, while SetRemainingCoins replaces it. With 120 coins stored, SetCoins(50)
// leaves 170 and SetRemainingCoins(50) leaves 50.
void PlayerPrefManager::SetCoins(int coins) { AddInt("Coins", coins); }
void PlayerPrefManager::SetRemainingCoins(int coins) { Store().SetInt("Coins", coins); }
int PlayerPrefManager::GetSelectBall() { return Store().GetInt("SelectedBall"); }
void PlayerPrefManager::SetSelectBall(int ball) { Store().SetInt("SelectedBall", ball); }
int PlayerPrefManager::GetSlingShotUgrade() { return Store().GetInt("SlingShot"); }
// Adds to the stored upgrade count, unlike the power amount below, which is replaced.
void PlayerPrefManager::SetSlingShotUpgrade(int sling) { AddInt("SlingShot", sling); }
float PlayerPrefManager::GetSlingShotUpgradePowerAmout() { return Store().GetFloat("UpGradeAmpunt"); }
void PlayerPrefManager::SetSlingShotUpgradePowerAmout(float amount) { Store().SetFloat("UpGradeAmpunt", amount); }
int PlayerPrefManager::GetMusic() { return Store().GetInt("Music"); }
void PlayerPrefManager::SetMusic(int music) { Store().SetInt("Music", music); }
int PlayerPrefManager::GetLevelStars(const std::string& prefix, int level)
{
    return Store().GetInt(NumberedKey(prefix, level));
}
int PlayerPrefManager::GetBallUnlock(int ball) { return Store().GetInt(NumberedKey("UnlockBall", ball)); }
void PlayerPrefManager::SetBallUnlock(int ball, int value) { Store().SetInt(NumberedKey("UnlockBall", ball), value); }
void PlayerPrefManager::SetRewardAdCallDB(int value) { Store().SetInt("RewardAdCallDB", value); }

// Also remembers the level for GetStars, which takes no argument: after SetStars(7, 3) the key
// "StarCounter7" holds 3 and GetStars reads that key.
void PlayerPrefManager::SetStars(int levelNumber, int stars)
{
    levelNum = levelNumber;
    Store().SetInt(NumberedKey("StarCounter", levelNumber), stars);
}
// Before the first SetStars of a run levelNum is 0, so this reads "StarCounter0" whatever levels
// were saved earlier.
int PlayerPrefManager::GetStars() { return Store().GetInt(NumberedKey("StarCounter", levelNum)); }
// Uses the bare key "UnlockBall", which is separate from the numbered keys of SetBallUnlock such
// as "UnlockBall3".
void PlayerPrefManager::SetUnlockBall(int ball) { Store().SetInt("UnlockBall", ball); }
int PlayerPrefManager::GetUnlockBall() { return Store().GetInt("UnlockBall"); }
void PlayerPrefManager::SetTotalActiveChapter(std::string AChap) { Store().SetString("TotalActiveChapter", AChap); }
std::string PlayerPrefManager::GetTotalActiveChapter() { return Store().GetString("TotalActiveChapter"); }
void PlayerPrefManager::SetActiveChapters(std::string chap) { Store().SetString("ActiveChapters", chap); }
std::string PlayerPrefManager::GetActiveChapters() { return Store().GetString("ActiveChapters"); }

} // namespace game
