// The two reward grants. Each adds `rewardCoins` to the coin balance, which is what the player
// sees and spends; "Cash", "TotalReward", "Score" and "Reward" are counters that nothing reads.
#include "engine/ui/Text.h"
#include "game/ads/AdsController.h"
#include "game/progress/PlayerPrefManager.h"
#include <string>

namespace game
{

namespace
{
/// Puts the coins paid into every text of the overlay that names "{coins}".
void ShowCoinsPaid(engine::SceneObject* overlay, int coins)
{
    if (!overlay)
        return;
    const std::string mark = "{coins}";
    if (auto* text = overlay->GetComponent<engine::Text>())
        if (size_t at = text->text.find(mark); at != std::string::npos)
            text->SetText(text->text.substr(0, at) + std::to_string(coins) +
                          text->text.substr(at + mark.size()));
    for (engine::Transform* child : overlay->transform.GetChildren())
        ShowCoinsPaid(child->GetOwner(), coins);
}
} // namespace

void AdsController::OnRewardVideoCompleted(int)
{
    PlayerPrefManager::Together(
        [&]
        {
            PlayerPrefManager::SetCoins(rewardCoins);
            PlayerPrefManager::AddInt("Score", 10);
            PlayerPrefManager::AddInt("Cash", 50);
            PlayerPrefManager::AddInt("TotalReward", 100);
        });
    CloneUnlessLive(obrewardgiven, rewardgivenob);
    ShowCoinsPaid(obrewardgiven.Get(), rewardCoins);
}

void AdsController::GivenRewardSecondary()
{
    PlayerPrefManager::Together(
        [&]
        {
            PlayerPrefManager::SetCoins(rewardCoins);
            PlayerPrefManager::AddInt("Reward", rewardValue);
            PlayerPrefManager::AddInt("Cash", 50);
            PlayerPrefManager::AddInt("TotalReward", 100);
        });
    CloneUnlessLive(obrewardgiven, rewardgivenob);
    ShowCoinsPaid(obrewardgiven.Get(), rewardCoins);
}

} // namespace game
