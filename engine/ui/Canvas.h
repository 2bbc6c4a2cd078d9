#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/DrawList.h"
#include <functional>

namespace engine
{

class Widget;

/// The root of a piece of UI: the widgets on its object and below it draw over the world, in
/// canvas space (the logical screen, origin at its centre, y up, in pixels). Canvases draw in
/// the order of `sortingOrder`; within one canvas a later object in a depth-first walk draws on
/// top. The canvas is the whole logical screen, whatever its shape; a ScreenAnchor keeps a piece
/// of UI at an edge or a corner of it.
class Canvas : public Component, public IDrawable
{
public:
    /// Items of a canvas sort at sortingOrder * kOrderStride + the widget's depth-first index.
    static constexpr int kOrderStride = 1000;

    int sortingOrder = 0;

    /// Draws every active and enabled widget of this canvas (nested canvases draw themselves).
    void Draw(DrawList& list, const View& view) override;
    /// Visits every active and enabled widget of this canvas in draw order, with its sorting order.
    void ForEachWidget(const std::function<void(Widget&, int order)>& visit) const;

    /// Canvas pixels (origin at the screen centre, y up) to logical-screen pixels (top-left, y down).
    static Vec2 CanvasToScreen(Vec2 canvasPx);
    /// Logical-screen pixels to canvas pixels.
    static Vec2 ScreenToCanvas(Vec2 screenPx);
};

} // namespace engine
