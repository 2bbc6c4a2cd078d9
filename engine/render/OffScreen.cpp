#include "engine/render/OffScreen.h"
#include <algorithm>
#include <cmath>

namespace engine
{

/// Logical pixels round the screen that still count as on it (the viewport is whole pixels).
static constexpr float kMargin = 2.0f;
/// Room for the outline's least width of one output pixel, at any output scale.
static constexpr float kOutlineRoom = 8.0f;

ScreenBox TextBound(const DrawItem& item)
{
    size_t longest = 0, line = 0, lines = 1;
    for (char c : item.text)
        if (c == '\n')
        {
            ++lines;
            line = 0;
        }
        else
            longest = std::max(longest, ++line);
    float em = std::fabs(item.fontSize), ring = 2.0f * (std::fabs(item.outline) + kOutlineRoom);
    float w = 2.0f * em * static_cast<float>(longest + 1) + ring;
    float h = 2.0f * em * static_cast<float>(lines + 1) + ring;
    // Placed as ItemBox places the rendered text: it holds the text's unturned box for any align.
    float anchorX = item.center.x + static_cast<float>(item.align) * item.size.x * 0.5f;
    float left = anchorX - (static_cast<float>(item.align) + 1.0f) * 0.5f * w;
    ScreenBox box{left, item.center.y - 0.5f * h, left + w, item.center.y + 0.5f * h};
    // Turned about its own middle, which lies inside that box, the text stays within half its
    // diagonal of it.
    return item.rotation == 0.0f ? box : box.Grown(0.5f * (w + h));
}

bool OffScreen(const DrawItem& item, Vec2 screen)
{
    ScreenBox box = item.kind == DrawItem::Kind::Text ? TextBound(item) : ItemBox(item);
    ScreenBox shown = ScreenBox{0.0f, 0.0f, screen.x, screen.y}.Grown(kMargin);
    // A box with no size (a band of one point, a zero-sized sprite) counts by where it is.
    return box.right < shown.left || box.left > shown.right || box.bottom < shown.top || box.top > shown.bottom;
}

} // namespace engine
