#pragma once
#include "engine/render/FrameDamage.h"

namespace engine
{

/// A box that holds every pixel a text item can cover, found without rendering it: at most two
/// font sizes across for every byte of its longest line and two down for every line, its outline
/// on both sides, placed by `align` and turned as the backend places and turns the rendered text.
/// Only good for telling that a text is far away: it is much larger than the text.
ScreenBox TextBound(const DrawItem& item);

/// Whether `item` leaves no pixel on a screen of `screen` logical pixels: its box (a text's
/// TextBound) lies wholly outside, beyond a margin that covers the viewport's rounding. An item off
/// the screen (a menu page beside the one shown) needs no texture, so none is made for it.
bool OffScreen(const DrawItem& item, Vec2 screen);

} // namespace engine
