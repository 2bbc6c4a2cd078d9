/*
 * Undoes the sRGB curve per channel, weighs the results into one luminance and compares two
 * luminances, with the lighter always on top, so argument order does not matter.
 */
#include "engine/render/Contrast.h"
#include <algorithm>
#include <cmath>

namespace engine
{

namespace
{
float Linear(float channel)
{
    float c = std::clamp(channel, 0.0f, 1.0f);
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}
} // namespace

float RelativeLuminance(Color c)
{
    return 0.2126f * Linear(c.r) + 0.7152f * Linear(c.g) + 0.0722f * Linear(c.b);
}

float ContrastRatio(Color a, Color b)
{
    float la = RelativeLuminance(a), lb = RelativeLuminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

} // namespace engine
