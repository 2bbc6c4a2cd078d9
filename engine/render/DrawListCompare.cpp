/*
 * Decides whether two frames differ visibly, by walking both lists in step and stopping at the
 * first difference. Within an item the exact fields go first, then the numbers within tolerances,
 * and last the per-point arrays. Colours have no tolerance but are rounded to 8 bits and compared
 * as integers.
 */
#include "engine/render/DrawListCompare.h"
#include <cmath>

namespace engine
{

namespace
{
constexpr float kPixel = 1.0f / 32.0f;    // logical pixels; a 4K window shows about a tenth of a pixel
constexpr float kDegrees = 1.0f / 512.0f; // a screen-wide sprite's end moves a fiftieth of a pixel
constexpr float kFill = 1.0f / 8192.0f;   // of a screen-wide bar, a sixth of a logical pixel

bool Near(float a, float b, float tolerance)
{
    // NaN on either side makes this false, so such an item counts as changed.
    return std::fabs(a - b) < tolerance;
}
bool Near(Vec2 a, Vec2 b)
{
    return Near(a.x, b.x, kPixel) && Near(a.y, b.y, kPixel);
}
int Channel(float c)
{
    // Clamped before scaling, then rounded: 0.500 and 0.501 both give 128, while 0.499 gives 127.
    return static_cast<int>(std::lround(std::fmax(0.0f, std::fmin(1.0f, c)) * 255.0f));
}

} // namespace

bool LooksTheSame(const DrawItem& a, const DrawItem& b)
{
    if (a.kind != b.kind || a.layer != b.layer || a.order != b.order || a.flipX != b.flipX ||
        a.align != b.align || a.sprite != b.sprite || a.text != b.text)
        return false;
    if (!Near(a.center, b.center) || !Near(a.size, b.size) || !Near(a.rotation, b.rotation, kDegrees) ||
        !Near(a.fill, b.fill, kFill) || !Near(a.fontSize, b.fontSize, kPixel) ||
        !SameColor8(a.color, b.color) || !Near(a.outline, b.outline, kPixel) ||
        !SameColor8(a.outlineColor, b.outlineColor))
        return false;
    // The loops below index b by a's sizes, so unequal lengths must be ruled out first.
    if (a.points.size() != b.points.size() || a.widths.size() != b.widths.size() ||
        a.colors.size() != b.colors.size())
        return false;
    for (size_t i = 0; i < a.points.size(); ++i)
        if (!Near(a.points[i], b.points[i]))
            return false;
    for (size_t i = 0; i < a.widths.size(); ++i)
        if (!Near(a.widths[i], b.widths[i], kPixel))
            return false;
    for (size_t i = 0; i < a.colors.size(); ++i)
        if (!SameColor8(a.colors[i], b.colors[i]))
            return false;
    return true;
}

bool SameColor8(Color a, Color b)
{
    return Channel(a.r) == Channel(b.r) && Channel(a.g) == Channel(b.g) && Channel(a.b) == Channel(b.b) &&
           Channel(a.a) == Channel(b.a);
}

bool LooksTheSame(const DrawList& a, const DrawList& b)
{
    if (a.items.size() != b.items.size())
        return false;
    // Position matters: the same items in another sequence count as different, since equal orders
    // draw in insertion order.
    for (size_t i = 0; i < a.items.size(); ++i)
        if (!LooksTheSame(a.items[i], b.items[i]))
            return false;
    return true;
}

} // namespace engine
