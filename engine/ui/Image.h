#pragma once
#include "engine/ui/Widget.h"
#include <string>

namespace engine
{

/// A sprite (or, without one, a plain rectangle) over the widget's rectangle, tinted by `color`
/// and filled horizontally from the left by `fillAmount`. A Button on the same object tints it
/// by the button's state.
class Image : public Widget
{
public:
    std::string sprite; ///< asset name; empty draws a filled rectangle
    Color color;
    float fillAmount = 1.0f; ///< 0..1

    /// Shows another sprite by asset name (empty for a plain rectangle).
    void SetSprite(std::string name) { sprite = std::move(name); }
    /// Sets the fill, clamped to 0..1.
    void SetFillAmount(float amount);

    void DrawWidget(DrawList& list, int order) override;
};

} // namespace engine
