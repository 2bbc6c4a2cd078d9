#pragma once

namespace game
{

/// Registers the in-level behaviours beside GameManager: CameraFollow, CameraZoom, ScreenShake,
/// LevelOverview, MultiPanel, TutorialManager and HandDemo, with their content fields and operations.
void RegisterLevelControlTypes();

/// Adds the content checks that keep MultiPanel after GameManager in a scene's start order ("multi-ball
/// panel") and give the game scene its Back and background actions ("back key").
void AddLevelControlChecks();

/// Adds the content check "overview": the look over the level has its zoom and a skip area over the
/// touch control that calls LevelOverview.Skip; a CameraZoom has its camera and comes after its
/// CameraFollow.
void AddOverviewChecks();

} // namespace game
