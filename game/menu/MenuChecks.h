#pragma once

namespace game
{

/// Adds what MenuManager and BallLockManager need of a scene that holds a MenuManager: three
/// star children per level button, one lock per button, the references they use.
void AddMenuContentChecks();

/// Adds the content rules of the menu scene's layout: its level buttons match the game scene's
/// level lists, its page turner names a strip with the pages it counts on, and Back reaches
/// MenuPages.Back.
void AddMenuSceneChecks();

/// Adds the rules of the menus' small pieces: a page strip's scrollbar carries a Scrollbar, a
/// promotion has a link.
void AddMenuExtraChecks();

} // namespace game
