#pragma once

namespace game
{

/// Registers the menu scene's level-select and shop behaviours (MenuManager, BallLockManager).
void RegisterMenuTypes();
/// Adds what MenuManager and BallLockManager need of a scene that holds a MenuManager: three
/// star children per level button, one lock per button, the references they use.
void AddMenuContentChecks();

} // namespace game
