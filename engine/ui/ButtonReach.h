#pragma once

namespace engine
{

class Button;
class Scene;

/// Whether a player could click the button now: it is active, enabled and interactable, and a tap
/// at its centre would land on it (nothing drawn over it takes the press). Keys that stand for a
/// button (Back, the app leaving the screen) press it only then, so they never act under a panel.
bool IsReachable(const Scene& scene, const Button& button);

} // namespace engine
