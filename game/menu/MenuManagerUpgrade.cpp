/*
 * Runs the slingshot upgrade: its price list, the purchase, and the bar that shows the power. The
 * start-up steps load the saved power and balance into `fillAmount` and `coins`; a purchase
 * changes both, saves them and updates the texts. The bar then catches up over the following
 * frames. SetUpCoins must run before SetUpUpgradePrice, which reads the `fillAmount` it loads.
 */
#include "engine/audio/AudioSource.h"
#include "engine/core/Scene.h"
#include "engine/time/Clock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Notice.h"
#include "engine/ui/Text.h"
#include "game/menu/MenuManager.h"
#include "game/progress/PlayerPrefManager.h"
#include <array>

namespace game
{

namespace
{
constexpr std::array<int, 5> kUpgradePrices = {20, 35, 50, 60, 75};

void Show(const engine::Ref<engine::Text>& text, int value)
{
    if (engine::Text* t = text.Get())
        t->SetText(std::to_string(value));
}

void Disable(const engine::Ref<engine::Button>& button)
{
    if (engine::Button* b = button.Get())
        b->SetInteractable(false);
}
} // namespace

// The index is the number of steps already bought, so 0 gives 20 and 4 gives 75. Callers take the
// negative result as "nothing left to sell".
int MenuManager::UpgradePrice(int bought)
{
    if (bought < 0 || bought >= static_cast<int>(kUpgradePrices.size()))
        return -1;
    return kUpgradePrices[static_cast<size_t>(bought)];
}

void MenuManager::SetUpCoins()
{
    fillAmount = PlayerPrefManager::GetSlingShotUpgradePowerAmout();
    audioSource = GetSceneObject()->GetComponent<engine::AudioSource>();
    coins = PlayerPrefManager::GetCoins();
    Show(coinText, coins);
}

void MenuManager::SetUpUpgradePrice()
{
    int price = UpgradePrice(PlayerPrefManager::GetSlingShotUgrade());
    if (price >= 0)
        Show(slingShotPrice, price);
    // The button follows the bar's key, not the step count: the two keys are separate.
    if (fillAmount == 1.0f)
        Disable(upgradeButton);
}

void MenuManager::UpgradeSlingShot()
{
    // The balance is read from the store again, since coins may have been added while the menu was
    // open.
    coins = PlayerPrefManager::GetCoins();
    int bought = PlayerPrefManager::GetSlingShotUgrade();
    int cost = UpgradePrice(bought);
    if (cost < 0)
        return;
    if (coins < cost)
    {
        if (engine::Notice* notice = upgradeShortOfCoins.Get())
            notice->Show();
        return;
    }
    coins -= cost;
    // Looks one step past the purchase: with 4 bought the cost is 75, the next price is -1, and
    // the button is disabled.
    int next = UpgradePrice(bought + 1);
    if (next >= 0)
        Show(slingShotPrice, next);
    else
        Disable(upgradeButton);
    CompleteUpgrade(coins);
}

void MenuManager::CompleteUpgrade(int remaining)
{
    // In single precision, five such additions from 0 land exactly on 1, the value
    // SetUpUpgradePrice compares with.
    fillAmount += 0.2f;
    // The upgrade and its price are saved together: never one without the other.
    PlayerPrefManager::Together(
        [&]
        {
            PlayerPrefManager::SetSlingShotUpgradePowerAmout(fillAmount);
            PlayerPrefManager::SetSlingShotUpgrade(1);
            PlayerPrefManager::SetRemainingCoins(remaining);
        });
    if (engine::AudioSource* source = audioSource.Get())
        source->PlayOneShot(upGradeSound, 1.0f);
    Show(coinText, remaining);
}

// The rate scales with the target: going from 0.2 to 0.4 takes about half a second. A target of 0
// never moves the bar.
void MenuManager::GrowBar()
{
    engine::Image* bar = fillImage.Get();
    if (!bar || bar->fillAmount > fillAmount)
        return;
    // Grows at fillAmount per second until it just passes its target; the image clamps to 0..1.
    bar->SetFillAmount(bar->fillAmount + fillAmount * GetScene().GetClock().DeltaTime());
}

} // namespace game
