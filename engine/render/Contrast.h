#pragma once
#include "engine/core/Math.h"

namespace engine
{

/// The relative luminance of an sRGB colour (alpha ignored): 0 for black, 1 for white, with the
/// channels taken back to linear light as screens show them.
float RelativeLuminance(Color c);

/// How far apart two colours stand in lightness, (lighter + 0.05) / (darker + 0.05): 1 for the
/// same colour, 21 for black on white. Text wants 4.5 or more against what lies around it.
float ContrastRatio(Color a, Color b);

} // namespace engine
