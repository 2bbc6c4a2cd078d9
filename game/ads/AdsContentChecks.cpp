#include "engine/content/ContentChecker.h"
#include "engine/ui/Button.h"
#include "game/ads/AdsController.h"
#include "game/ads/AdsTypes.h"
#include "game/ads/CloseOverlay.h"
#include "game/ads/Loadingadsoff.h"

namespace game
{

namespace
{
/// Whether a Button of the overlay calls CloseOverlay.Close on the overlay's root.
bool HasCloseControl(const engine::Scene& overlay, engine::SceneObject& root)
{
    if (!root.GetComponent<CloseOverlay>())
        return false;
    for (auto& o : overlay.GetObjects())
        if (auto* button = o->GetComponent<engine::Button>())
            for (const engine::Binding& b : button->onClick)
                if (b.component == "CloseOverlay" && b.op == "Close" && b.target.Get() == &root)
                    return true;
    return false;
}

void CheckOverlays(const AdsController& c, std::vector<std::string>& errors)
{
    std::string at = "'" + c.GetSceneObject()->GetPath() + "' AdsController ";
    if (!c.AdloadingScreen.IsSet() || !c.nointernetconnect.IsSet() || !c.novideoload.IsSet() ||
        !c.rewardgivenob.IsSet())
    {
        errors.push_back(at + "needs AdloadingScreen, nointernetconnect, novideoload and rewardgivenob");
        return;
    }
    {
        engine::Scene scratch("template:" + c.AdloadingScreen.name);
        engine::SceneObject* root = engine::BuildTemplateForCheck(scratch, c.AdloadingScreen.name);
        if (root && !root->GetComponent<Loadingadsoff>())
            errors.push_back(at + "AdloadingScreen '" + c.AdloadingScreen.name +
                             "' needs Loadingadsoff on its root: nothing else removes the loading overlay");
    }
    // Nothing in the code removes the other three; each must close itself.
    for (const engine::TemplateRef* t : {&c.nointernetconnect, &c.novideoload, &c.rewardgivenob})
    {
        engine::Scene scratch("template:" + t->name);
        engine::SceneObject* root = engine::BuildTemplateForCheck(scratch, t->name);
        if (root && !HasCloseControl(scratch, *root))
            errors.push_back(at + "overlay '" + t->name +
                             "' needs a close control: CloseOverlay on its root and a Button whose onClick "
                             "calls CloseOverlay.Close on \".\"");
    }
}

/// A watched video must pay what the player sees, and a failed load must not ask again at once
/// (without network or fill that is one request per load time for as long as the game runs).
void CheckRewardAndRetry(const AdsController& c, std::vector<std::string>& errors)
{
    std::string at = "'" + c.GetSceneObject()->GetPath() + "' AdsController ";
    if (c.rewardCoins <= 0)
        errors.push_back(at + "needs rewardCoins above 0: a watched video adds them to the coin balance");
    for (const engine::Binding& b : c.OnAdFailedToLoadEvent.listeners)
        if (b.component == "AdsController" && b.op == "RequestAndLoadRewardedAd")
            errors.push_back(
                at + "OnAdFailedToLoadEvent calls RequestAndLoadRewardedAd: bind RetryRewardedAdLoad, "
                     "which waits longer after each failure");
}

void CheckAdsContent(engine::Scene& scene, const std::string&, std::vector<std::string>& errors)
{
    for (auto& o : scene.GetObjects())
        for (auto& comp : o->GetComponents())
            if (auto* c = dynamic_cast<AdsController*>(comp.get()))
            {
                CheckOverlays(*c, errors);
                CheckRewardAndRetry(*c, errors);
            }
}
} // namespace

void AddAdsContentChecks()
{
    engine::AddContentCheck("ads", CheckAdsContent);
}

} // namespace game
