/*
 * Takes the loading overlay away by a routine started on enable. It waits the same delay_in_ADs as
 * the controller's show routines, so the overlay goes at about the time the ad or the no-video
 * overlay comes.
 */
#include "game/ads/Loadingadsoff.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/ads/AdsController.h"

namespace game
{

void Loadingadsoff::OnEnable()
{
    StartRoutine(adsoff());
}

engine::Routine Loadingadsoff::adsoff()
{
    engine::Scene& e = GetScene();
    // Without a controller the overlay still goes, after the controller's usual delay.
    float delay = AdsController::kDefaultDelay;
    if (AdsController* controller = e.FindObjectOfType<AdsController>())
        delay = controller->delay_in_ADs;
    else
        engine::Log::Line("Loadingadsoff: no AdsController; the overlay goes after " + std::to_string(delay) +
                          " s");
    co_await engine::WaitSeconds{delay};
    engine::SceneObject* self = GetSceneObject();
    self->GetScene()->Destroy(self);
}

} // namespace game
