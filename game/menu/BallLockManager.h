#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include <vector>

namespace engine
{
class Button;
class Notice;
}

namespace game
{

class MenuManager;

/// The ball page: hides the lock of every ball already bought, sells balls 1 to 6 for 100 coins
/// times their index, and keeps the select control of a ball not bought unusable.
class BallLockManager : public engine::Behaviour
{
public:
    std::vector<engine::Ref<engine::SceneObject>> ballLock; ///< lock overlay per ball index (0 unused)
    engine::Ref<MenuManager> coinTextInstance;              ///< the menu whose coinText shows the balance
    /// Select control per ball index; usable only for ball 0 and the balls bought.
    std::vector<engine::Ref<engine::Button>> selectButtons;
    /// "Not enough coins" by the buy control of each ball index (0 unused): a refused purchase
    /// shows its own and hides the others.
    std::vector<engine::Ref<engine::Notice>> shortOfCoins;

    /// Hides the locks of the balls bought and makes the select controls of the others unusable.
    void OnStart() override;
    /// Buys ball `index` (1..6) when the saved balance covers 100 x index and it is not bought yet;
    /// a balance short of the price changes nothing but shows that ball's shortOfCoins notice.
    void UnlockBall(int index);

    /// Whether ball `index` may be played: ball 0, or a ball of 1..6 saved as bought.
    static bool IsBought(int index);
    static constexpr int kLastBall = 6;
    static constexpr int kPricePerIndex = 100;

private:
    void UpdateSelectButtons();
    void ShowShortOfCoins(int index);
};

} // namespace game
