#pragma once
#include "engine/core/Math.h"

namespace engine
{
class Scene;
}

namespace game
{

/// A rectangle of the world, empty until something is added.
struct WorldBox
{
    engine::Vec2 min, max;
    bool empty = true;

    void Add(engine::Vec2 lo, engine::Vec2 hi);
    void Add(const WorldBox& other);
    /// Whether `other` lies inside, give or take `slack` world units.
    bool Holds(const WorldBox& other, float slack = 1e-3f) const;
};

/// What the camera shows: the world point at the screen's centre and the orthographic size (half
/// the design area's height in world units, engine::View).
struct ViewPlace
{
    engine::Vec2 centre;
    float size = 6.0f;
};

/// The world rectangle a view shows on a logical screen of `screen` pixels.
WorldBox VisibleBox(ViewPlace view, engine::Vec2 screen);

/// The whole level: the smallest view that shows everything `from` shows and every bottle in
/// `bottles`, grown from the corner of `from` where the sling stands (bottom left) so the ground
/// stays at the screen's foot; never bigger than `maxSize`. With no bottle outside `from` it is `from`.
ViewPlace FitLevel(ViewPlace from, const WorldBox& bottles, engine::Vec2 screen, float maxSize);

/// The bottles standing in the scene (active objects tagged "Bottle"), each as its sprite's
/// square reach round its centre (any turn of it stays inside), and `margin` more on every side.
WorldBox BottleBox(const engine::Scene& scene, float margin);

} // namespace game
