#pragma once
#include "engine/core/Math.h"
#include "engine/render/Screen.h"
#include <string>
#include <vector>

namespace engine
{

/// The design area of the logical screen: content is laid out for it, and the screen of a window
/// of another shape widens or heightens around it (engine::Screen).
constexpr float kScreenWidth = 1280.0f;
constexpr float kScreenHeight = 720.0f;

/// One thing to draw this frame, in pixels of the logical screen (origin top-left, y down).
struct DrawItem
{
    enum class Kind
    {
        Sprite,   ///< `sprite` stretched over the rectangle (center, size), rotated, tinted by color
        Rect,     ///< a filled rectangle (center, size, rotation, color)
        Polyline, ///< `points` joined by a band of `widths` (one per point) and `colors` (one per point)
        Text      ///< `text` at `center` in `fontSize` px, aligned by `align` (-1 left, 0 centre, 1 right)
    };
    Kind kind = Kind::Sprite;
    int layer = 0; ///< 0 world, 1 UI: UI draws over the world
    int order = 0; ///< sorting order within the layer; equal orders keep insertion order
    Vec2 center;
    Vec2 size;
    float rotation = 0.0f; ///< degrees, counter-clockwise as seen on screen
    Color color;
    std::string sprite;
    bool flipX = false;
    float fill = 1.0f; ///< horizontal fill from the left, 0..1 (UI images)
    std::vector<Vec2> points;
    std::vector<float> widths;
    std::vector<Color> colors;
    std::string text;
    float fontSize = 24.0f;
    int align = 0;
    /// Text: a ring of this width (logical pixels, 0 none) round the glyphs in `outlineColor`,
    /// drawn under them, so the text reads on any background.
    float outline = 0.0f;
    Color outlineColor{0.0f, 0.0f, 0.0f, 1.0f};
};

/// The draw items of one frame.
struct DrawList
{
    std::vector<DrawItem> items;
    void Add(DrawItem item) { items.push_back(std::move(item)); }
    void Clear() { items.clear(); }
};

/// How the main camera maps the world onto the logical screen. The scale comes from the design
/// area's height, so a wider (or taller) screen shows more of the world, never a bigger one.
struct View
{
    Vec2 cameraCenter;         ///< world point at the centre of the screen
    float orthographicSize = 5.0f; ///< half the design area's height in world units
    Vec2 screen = Screen::Size(); ///< the logical screen, pixels
    float PixelsPerUnit() const { return kScreenHeight / (2.0f * orthographicSize); }
    Vec2 WorldToScreen(Vec2 w) const
    {
        float k = PixelsPerUnit();
        return {screen.x * 0.5f + (w.x - cameraCenter.x) * k, screen.y * 0.5f - (w.y - cameraCenter.y) * k};
    }
    Vec2 ScreenToWorld(Vec2 s) const
    {
        float k = PixelsPerUnit();
        return {cameraCenter.x + (s.x - screen.x * 0.5f) / k, cameraCenter.y - (s.y - screen.y * 0.5f) / k};
    }
};

/// A component that adds draw items each frame while it is active and enabled.
class IDrawable
{
public:
    virtual ~IDrawable() = default;
    virtual void Draw(DrawList& list, const View& view) = 0;
};

} // namespace engine
