#pragma once
#include "engine/core/Math.h"
#include <SDL.h>
#include <vector>

namespace engine
{

/// Triangles for SDL_RenderGeometry, gathered across consecutive untextured items so that a run
/// of rectangles and bands costs one call.
struct SdlGeometry
{
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;

    bool Empty() const { return indices.empty(); }
    void Clear()
    {
        vertices.clear();
        indices.clear();
    }
    /// Adds a filled rectangle around `center`, turned `degrees` counter-clockwise on screen.
    void AddRect(Vec2 center, Vec2 size, float degrees, Color color);
    /// Adds a band through `points`: one width and colour per point (missing ones repeat the
    /// last given, or `fallbackWidth` / `fallbackColor` when none). Joints are mitred.
    void AddBand(const std::vector<Vec2>& points, const std::vector<float>& widths,
                 const std::vector<Color>& colors, float fallbackWidth, Color fallbackColor);
};

/// A colour of 0..1 components as 8-bit SDL components.
SDL_Color ToSdlColor(Color c);

} // namespace engine
