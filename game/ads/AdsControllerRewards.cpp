// The two reward grants. Each adds `rewardCoins` to the coin balance, which is what the player
// sees and spends; "Cash", "TotalReward", "Score" and "Reward" are counters that nothing reads.
#include "game/ads/AdsController.h"
#include "game/progress/PlayerPrefManager.h"

namespace game
{

void AdsController::OnRewardVideoCompleted(int)
{
    PlayerPrefManager::SetCoins(rewardCoins);
    PlayerPrefManager::AddInt("Score", 10);
    PlayerPrefManager::AddInt("Cash", 50);
    PlayerPrefManager::AddInt("TotalReward", 100);
    CloneUnlessLive(obrewardgiven, rewardgivenob);
}

void AdsController::GivenRewardSecondary()
{
    PlayerPrefManager::SetCoins(rewardCoins);
    PlayerPrefManager::AddInt("Reward", rewardValue);
    PlayerPrefManager::AddInt("Cash", 50);
    PlayerPrefManager::AddInt("TotalReward", 100);
    CloneUnlessLive(obrewardgiven, rewardgivenob);
}

} // namespace game
