#pragma once

namespace game
{

/// Registers the menus' behaviours with their content fields and operations: the level select and
/// shop (MenuManager, BallLockManager), the pages (MenuPages, Swipe_Menu, BallChoiceMark), the links
/// (SceneLink, InAppAds) and the test scene's level picker (TestMenu).
void RegisterMenuTypes();

} // namespace game
