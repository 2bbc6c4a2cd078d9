#pragma once
#include "engine/core/Math.h"

namespace engine
{

class Scene;
class SceneObject;
class Widget;

/// The topmost raycast-target widget (by draw order) of any active canvas under a point of the
/// logical screen (pixels, origin top-left, y down), or nullptr.
Widget* RaycastUi(const Scene& scene, Vec2 screenPx);
/// The object that handles a press on `hit`: the nearest of it and its parents that carries an
/// active and enabled Button or PointerEvents, or nullptr.
SceneObject* FindPointerHandler(Widget& hit);

} // namespace engine
