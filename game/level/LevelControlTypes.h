#pragma once

namespace game
{

/// Registers the in-level behaviours beside GameManager: CameraFollow, MultiPanel,
/// TutorialManager and HandDemo, with their content fields and operations.
void RegisterLevelControlTypes();

/// Adds the content checks that keep MultiPanel after GameManager in a scene's start order ("multi-ball
/// panel") and give the game scene its Back and background actions ("back key").
void AddLevelControlChecks();

} // namespace game
