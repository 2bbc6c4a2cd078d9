#pragma once

namespace game
{

/// Registers the ad controller, the loading overlay's self-removal and the overlays' close
/// control with their content fields and operations.
void RegisterAdsTypes();

/// Adds the content rules of the ads: the controller's four overlay templates are set, the
/// loading one removes itself (Loadingadsoff on its root), the others can be closed.
void AddAdsContentChecks();

} // namespace game
