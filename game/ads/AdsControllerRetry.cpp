// Asking again for an ad that failed to load: after a growing wait, or when the network is back.
#include "engine/core/Scene.h"
#include "engine/time/Clock.h"
#include "engine/device/Device.h"
#include "game/ads/AdsController.h"

namespace game
{

void AdsController::RetryRewardedAdLoad()
{
    retryIn = loadBackoff.NextWait(loadRetrySeconds, loadRetryMaxSeconds);
    networkReturnsAtFailure = GetScene().GetDevice().network.Returns();
}

void AdsController::OnUpdate()
{
    if (retryIn < 0.0f)
        return;
    engine::Scene& e = GetScene();
    if (e.GetDevice().network.Returns() != networkReturnsAtFailure)
    {
        // The failures were the missing network's: the waits start afresh from here.
        loadBackoff.Reset();
        RequestAndLoadRewardedAd();
        return;
    }
    // Real time: the pause panel's time scale 0 must not hold the next ad back.
    // A small tolerance so that 300 frames of 1/60 s make 5 s.
    retryIn -= e.GetClock().UnscaledDeltaTime();
    if (retryIn <= 1e-4f)
        RequestAndLoadRewardedAd();
}

} // namespace game
