/*
 * Turns rectangles and bands into coloured triangles appended to one shared vertex and index list.
 * Shapes pile up in call order until the owner draws and clears the lists, so indices have to
 * count from the vertices already there.
 */
#include "engine/render/SdlGeometry.h"
#include <algorithm>
#include <cmath>

namespace engine
{

SDL_Color ToSdlColor(Color c)
{
    // Clamps first, then rounds to nearest: 0.5 gives 127.5 + 0.5 = 128, and 1.7 gives 255.
    auto u8 = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return {u8(c.r), u8(c.g), u8(c.b), u8(c.a)};
}

static SDL_Vertex Vertex(Vec2 p, SDL_Color c)
{
    // One texture coordinate serves every vertex, which is enough without a texture or with a
    // one-pixel white one.
    return {{p.x, p.y}, c, {0.0f, 0.0f}};
}

void SdlGeometry::AddRect(Vec2 center, Vec2 size, float degrees, Color color)
{
    // Counter-clockwise on a y-down screen: x' = x cos + y sin, y' = -x sin + y cos.
    float r = degrees * kDegToRad;
    float c = std::cos(r), s = std::sin(r);
    Vec2 h = size * 0.5f;
    SDL_Color col = ToSdlColor(color);
    // Taken before the corners are added, so it is the index of the first of them.
    int base = static_cast<int>(vertices.size());
    const Vec2 corners[4] = {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}};
    // At 90 degrees the offset (1, 0) becomes (0, -1), which is up on screen.
    for (Vec2 k : corners)
        vertices.push_back(Vertex({center.x + k.x * c + k.y * s, center.y - k.x * s + k.y * c}, col));
    for (int i : {0, 1, 2, 0, 2, 3})
        indices.push_back(base + i);
}

static Vec2 Perp(Vec2 d)
{
    return {-d.y, d.x};
}
static float Dot(Vec2 a, Vec2 b)
{
    return a.x * b.x + a.y * b.y;
}

void SdlGeometry::AddBand(const std::vector<Vec2>& points, const std::vector<float>& widths,
                          const std::vector<Color>& colors, float fallbackWidth, Color fallbackColor)
{
    size_t n = points.size();
    if (n < 2)
        return;
    int base = static_cast<int>(vertices.size());
    // Used until some segment gives a direction; later a point without one repeats the normal
    // before it.
    Vec2 lastNormal{0.0f, -1.0f};
    for (size_t i = 0; i < n; ++i)
    {
        Vec2 in = i > 0 ? Perp((points[i] - points[i - 1]).Normalized()) : Vec2{};
        Vec2 out = i + 1 < n ? Perp((points[i + 1] - points[i]).Normalized()) : Vec2{};
        bool hasIn = in.LengthSquared() > 0.0f, hasOut = out.LengthSquared() > 0.0f;
        Vec2 normal = lastNormal;
        float miter = 1.0f;
        if (hasIn && hasOut)
        {
            // A right-angle turn gives a dot product of about 0.707 and so a miter of about 1.414.
            // When the band doubles straight back the two normals cancel out and `in` is used
            // instead.
            Vec2 m = (in + out).Normalized();
            normal = m.LengthSquared() > 0.0f ? m : in;
            // Keep the band's width across the joint, up to twice as long at sharp turns.
            miter = 1.0f / std::max(Dot(normal, in), 0.5f);
        }
        else if (hasIn || hasOut)
            normal = hasIn ? in : out;
        lastNormal = normal;
        float w = i < widths.size() ? widths[i] : (widths.empty() ? fallbackWidth : widths.back());
        Color c = i < colors.size() ? colors[i] : (colors.empty() ? fallbackColor : colors.back());
        SDL_Color col = ToSdlColor(c);
        Vec2 off = normal * (0.5f * w * miter);
        vertices.push_back(Vertex(points[i] + off, col));
        vertices.push_back(Vertex(points[i] - off, col));
    }
    for (int i = 0; i + 1 < static_cast<int>(n); ++i)
    {
        // Point i owns vertices base + 2i and base + 2i + 1, one on each side; three points give
        // six vertices and twelve indices.
        int l0 = base + 2 * i, r0 = l0 + 1, l1 = l0 + 2, r1 = l0 + 3;
        for (int v : {l0, r0, r1, l0, r1, l1})
            indices.push_back(v);
    }
}

} // namespace engine
