#pragma once
#include "engine/render/DrawList.h"
#include <vector>

namespace engine
{

/// A box of the logical screen in pixels: left and top inside, right and bottom just outside.
struct ScreenBox
{
    float left = 0.0f, top = 0.0f, right = 0.0f, bottom = 0.0f;
    bool Empty() const { return right <= left || bottom <= top; }
    float Area() const { return Empty() ? 0.0f : (right - left) * (bottom - top); }
    bool Overlaps(const ScreenBox& o) const
    {
        return !Empty() && !o.Empty() && left < o.right && o.left < right && top < o.bottom && o.top < bottom;
    }
    ScreenBox Grown(float by) const { return {left - by, top - by, right + by, bottom + by}; }
};

/// The screen box an item can touch: its turned rectangle, or its band with the widest joint. A
/// text's box comes from the size of its rendered picture (`textSize`, logical pixels, the outline
/// included), which only the backend knows.
ScreenBox ItemBox(const DrawItem& item, Vec2 textSize = {});

/// What a new frame changes on the screen.
struct FrameDamage
{
    bool whole = false;           ///< the frames could not be matched: everything is to be drawn
    std::vector<ScreenBox> areas; ///< boxes to draw again: whole pixels, apart from each other
    float Area() const;
};

/// Brings `shown` (the frame on screen, with each item's box) up to `next` and says which parts of
/// the screen changed. An item of `next` that looks the same as the one it matches keeps the shown
/// version, so that changes too small to show never add up while the pixels stay as they are.
/// Items match by their place when both frames hold as many; otherwise the frames' common start and
/// end match and everything between changed. The boxes of changed items, before and after, grown
/// by `margin`, joined where they come within `margin` of each other and cut to `screen`, are the
/// damage. Apart by a margin, the boxes stay apart at any scale of the output.
FrameDamage UpdateShown(DrawList& shown, std::vector<ScreenBox>& shownBoxes, const DrawList& next,
                        const std::vector<ScreenBox>& nextBoxes, ScreenBox screen, float margin = 2.0f);

} // namespace engine
