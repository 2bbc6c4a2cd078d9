// The two reward grants.
#include "game/ads/AdsController.h"
#include "game/progress/PlayerPrefManager.h"

namespace game
{

void AdsController::OnRewardVideoCompleted(int)
{
    PlayerPrefManager::AddInt("Score", 10);
    PlayerPrefManager::AddInt("Cash", 50);
    PlayerPrefManager::AddInt("TotalReward", 100);
    CloneUnlessLive(obrewardgiven, rewardgivenob);
}

void AdsController::GivenRewardSecondary()
{
    PlayerPrefManager::AddInt("Reward", rewardValue);
    PlayerPrefManager::AddInt("Cash", 50);
    PlayerPrefManager::AddInt("TotalReward", 100);
    CloneUnlessLive(obrewardgiven, rewardgivenob);
}

} // namespace game
