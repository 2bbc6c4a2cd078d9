#pragma once

namespace game
{

/// Registers the menus' small pieces: Swipe_Menu (the page strip), TestMenu (the test scene's
/// level picker) and InAppAds (the promotion).
void RegisterMenuExtraTypes();
/// Adds their content rules: a page strip's scrollbar carries a Scrollbar, a promotion has a link.
void AddMenuExtraChecks();

} // namespace game
