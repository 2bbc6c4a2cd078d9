#include "game/menu/BallLockManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Notice.h"
#include "game/menu/MenuManager.h"
#include "game/menu/MenuObjects.h"
#include "game/progress/PlayerPrefManager.h"

namespace game
{

bool BallLockManager::IsBought(int index)
{
    if (index == 0)
        return true;
    return index >= 1 && index <= kLastBall && PlayerPrefManager::GetBallUnlock(index) == 1;
}

void BallLockManager::OnStart()
{
    for (size_t k = 1; k < ballLock.size(); ++k)
        if (PlayerPrefManager::GetBallUnlock(static_cast<int>(k)) == 1)
            menu_objects::Switch(ballLock[k], false);
    UpdateSelectButtons();
}

void BallLockManager::UpdateSelectButtons()
{
    // A ball not bought cannot be chosen on this page, so the saved choice stays a ball paid for.
    for (size_t k = 0; k < selectButtons.size(); ++k)
        if (engine::Button* b = selectButtons[k].Get())
            b->SetInteractable(IsBought(static_cast<int>(k)));
}

void BallLockManager::ShowShortOfCoins(int index)
{
    // One message at a time: the notices of neighbouring balls would overlap.
    for (size_t k = 0; k < shortOfCoins.size(); ++k)
        if (engine::Notice* n = shortOfCoins[k].Get())
        {
            if (k == static_cast<size_t>(index))
                n->Show();
            else if (n->GetSceneObject()->IsActiveSelf())
                n->Hide();
        }
}

void BallLockManager::UnlockBall(int index)
{
    int balance = PlayerPrefManager::GetCoins();
    // A ball already bought stays bought and is not charged a second time.
    if (index < 1 || index > kLastBall || IsBought(index))
        return;
    if (balance < kPricePerIndex * index)
    {
        ShowShortOfCoins(index);
        return;
    }
    int remaining = balance - kPricePerIndex * index;
    if (static_cast<size_t>(index) < ballLock.size())
        menu_objects::Switch(ballLock[static_cast<size_t>(index)], false);
    // The ball and its price are saved together: never one without the other.
    PlayerPrefManager::Together(
        [&]
        {
            PlayerPrefManager::SetBallUnlock(index, 1);
            PlayerPrefManager::SetRemainingCoins(remaining);
        });
    if (MenuManager* menu = coinTextInstance.Get())
        menu_objects::Show(menu->coinText, std::to_string(remaining));
    UpdateSelectButtons();
}

} // namespace game
