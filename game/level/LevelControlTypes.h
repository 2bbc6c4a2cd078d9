#pragma once

namespace game
{

/// Registers the in-level behaviours beside GameManager: CameraFollow, MultiPanel,
/// TutorialManager and HandDemo, with their content fields and operations.
void RegisterLevelControlTypes();

/// Adds the content check that keeps MultiPanel after GameManager in a scene's start order.
void AddLevelControlChecks();

} // namespace game
