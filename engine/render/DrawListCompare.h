#pragma once
#include "engine/render/DrawList.h"

namespace engine
{

/// Whether two frames would look the same on screen: the same items in the same order, with the
/// same sprites, texts, flips and alignments, and places, sizes, turns, fills and colours that differ
/// by less than the screen can show (a thirty-second of a logical pixel, a 255th of a colour step).
/// A backend draws a frame that looks the same as the one on screen no more.
bool LooksTheSame(const DrawList& a, const DrawList& b);
/// Whether two items would look the same on screen, by the same measure.
bool LooksTheSame(const DrawItem& a, const DrawItem& b);
/// Whether two colours are the same at 8 bits per channel.
bool SameColor8(Color a, Color b);

} // namespace engine
