#pragma once

namespace game
{

/// Registers the menu scene's page turner and ball mark and the scene link by name: MenuPages,
/// BallChoiceMark, SceneLink.
void RegisterMenuPageTypes();

/// Adds the content rules of the menu scene's layout: its level buttons match the game scene's
/// level lists, its page turner names a strip with the pages it counts on, and Back reaches
/// MenuPages.Back.
void AddMenuSceneChecks();

} // namespace game
