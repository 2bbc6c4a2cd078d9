/*
 * Holds a line's world points and turns them into one polyline item per Draw. Drawing takes two
 * passes over the points: the first measures the whole length, the second places each point on
 * screen and sets its width by the share of length covered so far.
 */
#include "engine/render/LineRenderer.h"
#include "engine/core/Log.h"
#include <string>

namespace engine
{

void LineRenderer::SetPosition(int index, Vec3 position)
{
    if (index < 0 || index >= GetPositionCount())
    {
        Log::Line("LineRenderer.SetPosition: index " + std::to_string(index) + " out of range");
        return;
    }
    positions[static_cast<size_t>(index)] = position;
}

Vec3 LineRenderer::GetPosition(int index) const
{
    if (index < 0 || index >= GetPositionCount())
        return {};
    return positions[static_cast<size_t>(index)];
}

void LineRenderer::SetPositionCount(int count)
{
    positions.resize(count > 0 ? static_cast<size_t>(count) : 0);
}

void LineRenderer::Draw(DrawList& list, const View& view)
{
    size_t n = positions.size();
    if (n < 2)
        return;
    // Measured in x and y only, since depth does not show on screen.
    float total = 0.0f;
    for (size_t i = 1; i < n; ++i)
        total += (positions[i] - positions[i - 1]).XY().Length();
    float k = view.PixelsPerUnit();
    DrawItem item;
    item.kind = DrawItem::Kind::Polyline;
    item.order = sortingOrder;
    item.color = color;
    item.points.resize(n);
    item.widths.resize(n);
    item.colors.assign(n, color);
    float along = 0.0f;
    for (size_t i = 0; i < n; ++i)
    {
        if (i > 0)
            along += (positions[i] - positions[i - 1]).XY().Length();
        // Points at x 0, 1 and 4 give 0, 0.25 and 1, so widths 1 to 0.2 make the second 0.8. When
        // all points coincide, the index replaces the length to avoid dividing by zero.
        float f = total > 0.0f ? along / total : static_cast<float>(i) / static_cast<float>(n - 1);
        item.points[i] = view.WorldToScreen(positions[i].XY());
        item.widths[i] = (startWidth + (endWidth - startWidth) * f) * k;
    }
    list.Add(std::move(item));
}

} // namespace engine
