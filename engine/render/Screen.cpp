#include "engine/render/Screen.h"
#include "engine/render/DrawList.h"
#include <algorithm>

namespace engine
{

namespace
{
// Written by the window's thread only (the main thread), like everything that draws.
Vec2 g_size{kScreenWidth, kScreenHeight};
} // namespace

Vec2 Screen::Size()
{
    return g_size;
}

Vec2 Screen::SizeFor(float width, float height)
{
    if (!(width > 0.0f) || !(height > 0.0f))
        return {kScreenWidth, kScreenHeight};
    const float aspect = width / height, design = kScreenWidth / kScreenHeight;
    // Wider than the design area: the height stays and the sides grow; taller: the width stays.
    if (aspect >= design)
        return {kScreenHeight * std::min(aspect, kWidestAspect), kScreenHeight};
    return {kScreenWidth, kScreenWidth / aspect};
}

void Screen::FitTo(float width, float height)
{
    g_size = SizeFor(width, height);
}

bool Screen::IsPortrait()
{
    return g_size.y > g_size.x;
}

Vec2 Screen::Margin()
{
    return {(g_size.x - kScreenWidth) * 0.5f, (g_size.y - kScreenHeight) * 0.5f};
}

Vec2 Screen::FromWindow(Vec2 p, Vec2 window)
{
    if (!(window.x > 0.0f) || !(window.y > 0.0f))
        return p;
    // Past the widest shape the screen stands centred between bars; otherwise it fills the window.
    float scale = std::min(window.x / g_size.x, window.y / g_size.y);
    Vec2 bars{(window.x - g_size.x * scale) * 0.5f, (window.y - g_size.y * scale) * 0.5f};
    return {(p.x - bars.x) / scale, (p.y - bars.y) / scale};
}

} // namespace engine
