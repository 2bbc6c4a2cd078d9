#pragma once
#include "engine/core/Binding.h"
#include "engine/ui/Widget.h"
#include <vector>

namespace engine
{

/// An invisible widget that forwards the pointer going down on it and coming up again (wherever
/// the pointer is then) to its bindings; a full-screen one makes a touch area.
class PointerEvents : public Widget
{
public:
    std::vector<Binding> onPointerDown;
    std::vector<Binding> onPointerUp;

    /// Traces a "pointer" event (phase "down") and calls `onPointerDown` in order.
    void PointerDown();
    /// Traces a "pointer" event (phase "up") and calls `onPointerUp` in order.
    void PointerUp();

    void DrawWidget(DrawList&, int) override {}
};

} // namespace engine
