#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/DrawList.h"

namespace engine
{

/// The orthographic camera: its object's world position is the centre of the screen and
/// `orthographicSize` is half the screen height in world units. The first active and enabled
/// camera of the scene is the main one.
class Camera : public Component
{
public:
    static constexpr Color kDefaultBackground{0.19f, 0.30f, 0.47f, 1.0f};

    float orthographicSize = 5.0f;
    Color backgroundColor = kDefaultBackground;
    /// Added to the object's position for the view (world units): a look that moves what the
    /// screen shows without moving the camera's object, whose position behaviours steer.
    Vec2 lookOffset;
    /// Added on top for drawing only (world units): a shake moves the picture, never what a press
    /// hits, so an aim taken during a shake throws as without it.
    Vec2 shakeOffset;

    /// How this camera maps the world onto the logical screen, for the pointer (no shake).
    View GetView() const;
    /// The view the world is drawn with: GetView moved by the shake.
    View GetDrawView() const;
    /// The world point under a point of the logical screen (pixels, origin top-left, y down); z is 0.
    Vec3 ScreenToWorld(Vec2 screenPx) const;
    /// The logical-screen pixel at which a world point appears.
    Vec2 WorldToScreen(Vec3 world) const;

    /// The scene's main camera (its first active one), or nullptr when it has none.
    static Camera* Main(const Scene& scene);
};

} // namespace engine
