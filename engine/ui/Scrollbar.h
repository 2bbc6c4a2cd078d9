#pragma once
#include "engine/core/Binding.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Widget.h"
#include <string>
#include <vector>

namespace engine
{

/// A bar with a handle whose place along the bar shows `value`. The bar's background is an
/// Image on the same object; the scroll bar draws the handle.
class Scrollbar : public Widget
{
public:
    enum class Direction
    {
        LeftToRight,
        RightToLeft,
        BottomToTop,
        TopToBottom
    };

    float value = 0.0f;                           ///< 0..1: where the handle sits between the bar's two ends
    float handleSize = 0.2f;                      ///< 0..1: the handle's length as a part of the bar's length
    Direction direction = Direction::LeftToRight; ///< content: "LeftToRight", "RightToLeft", ...
    Color handleColor;
    std::string handleSprite; ///< asset name; empty draws a filled rectangle
    /// Called when the value changes; a binding without an argument gets the new value.
    std::vector<Binding> onValueChanged;

    /// Moves the handle to `v` clamped to 0..1; a change calls `onValueChanged`.
    void SetValue(float v);

    void DrawWidget(DrawList& list, int order) override;
};

template <> struct FieldTraits<Scrollbar::Direction>
{
    static void Load(const nlohmann::json& j, Scrollbar::Direction& out, BindContext& ctx);
};

} // namespace engine
