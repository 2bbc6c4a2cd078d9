// Show requests and their routines, and the overlays they bring.
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/device/Device.h"
#include "engine/core/SceneHost.h"
#include "game/ads/AdsController.h"

namespace game
{

void AdsController::CloneUnlessLive(ObjectRef& field, const engine::TemplateRef& overlay)
{
    // An overlay that is still live is kept, so repeated requests never stack two copies; once it
    // is destroyed the field tests false and the next call clones again.
    if (field)
        return;
    if (!overlay.IsSet())
    {
        engine::Log::Line("AdsController: an overlay template is not set");
        return;
    }
    // Into the running scene, without a parent, where the template puts it.
    field = GetScene().GetHost().Instantiate(overlay.name);
}

// Gate for both kinds of show request: false means the no-internet overlay was asked for instead
// and the caller starts no routine. A device without a reachability object counts as offline.
bool AdsController::BeginShowRequest()
{
    engine::Device& device = GetScene().GetDevice();
    bool reachable = device.reachability && device.reachability->IsReachable();
    if (!reachable)
    {
        CloneUnlessLive(obnointernet, nointernetconnect);
        return false;
    }
    CloneUnlessLive(ob, AdloadingScreen);
    return true;
}

void AdsController::ShowRewardedAd_PrimaryPriority()
{
    if (BeginShowRequest())
        StartRoutine(reward_primarypriority());
}

void AdsController::ShowRewardedAd_SecondaryPriority()
{
    if (BeginShowRequest())
        StartRoutine(reward_secondarypriority());
}

// Runs after the wait, not at the request, so an ad that finishes loading while the loading
// overlay is up can still be shown.
void AdsController::ShowOrFallBack()
{
    if (rewardedAd && rewardedAd->IsLoaded())
        rewardedAd->Show();
    else
        CloneUnlessLive(obnovideo, novideoload);
}

engine::Routine AdsController::reward_primarypriority()
{
    float delay = delay_in_ADs; // read when the request is made
    co_await engine::WaitSeconds{delay};
    ShowOrFallBack();
}

engine::Routine AdsController::reward_secondarypriority()
{
    float delay = delay_in_ADs;
    co_await engine::WaitSeconds{delay};
    ShowOrFallBack();
}

} // namespace game
