#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/DrawList.h"
#include <vector>

namespace engine
{

/// Draws a band through world points, its width going from `startWidth` at the first point to
/// `endWidth` at the last (by length along the line).
class LineRenderer : public Component, public IDrawable
{
public:
    std::vector<Vec3> positions; ///< world space
    float startWidth = 1.0f;     ///< world units
    float endWidth = 1.0f;
    Color color;
    int sortingOrder = 0;

    /// Sets point `index`; ignored (with a log line) when out of range.
    void SetPosition(int index, Vec3 position);
    /// Point `index`, or the origin when out of range.
    Vec3 GetPosition(int index) const;
    /// Grows (new points at the origin) or shrinks the point list.
    void SetPositionCount(int count);
    int GetPositionCount() const { return static_cast<int>(positions.size()); }
    void SetSortingOrder(int order) { sortingOrder = order; }

    /// Adds the band (world layer) when there are at least two points.
    void Draw(DrawList& list, const View& view) override;
};

} // namespace engine
