#pragma once
#include "engine/core/Binding.h"
#include "engine/ui/Widget.h"
#include <vector>

namespace engine
{

/// An invisible widget that forwards the pointer going down on it and coming up again (wherever
/// the pointer is then) to its bindings; a full-screen one makes a touch area. A press that ends
/// without a release (the app left the screen, Back was pressed) calls `onPointerCancel` instead.
class PointerEvents : public Widget
{
public:
    std::vector<Binding> onPointerDown;
    std::vector<Binding> onPointerUp;
    std::vector<Binding> onPointerCancel;

    /// Traces a "pointer" event (phase "down") and calls `onPointerDown` in order.
    void PointerDown();
    /// Traces a "pointer" event (phase "up") and calls `onPointerUp` in order.
    void PointerUp();
    /// Traces a "pointer" event (phase "cancel") and calls `onPointerCancel` in order.
    void PointerCancel();

    void DrawWidget(DrawList&, int) override {}
};

} // namespace engine
