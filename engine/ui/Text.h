#pragma once
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Widget.h"
#include <string>

namespace engine
{

/// A line of text in the widget's rectangle, aligned to its left edge, centre or right edge.
class Text : public Widget
{
public:
    enum class Alignment
    {
        Left,
        Center,
        Right
    };

    std::string text;
    float fontSize = 24.0f; ///< canvas pixels at scale 1
    Color color;
    Alignment alignment = Alignment::Center; ///< content: "Left", "Center" or "Right"
    /// A ring round the glyphs, canvas pixels at scale 1 (0: none), in `outlineColor`; its alpha
    /// is multiplied by `color`'s, so a text fading out takes its outline with it.
    float outlineWidth = 0.0f;
    Color outlineColor{0.0f, 0.0f, 0.0f, 1.0f};

    /// Shows `value`; a change (and only a change) is traced as a "text" event.
    void SetText(std::string value);
    const std::string& GetText() const { return text; }

    void DrawWidget(DrawList& list, int order) override;
};

template <> struct FieldTraits<Text::Alignment>
{
    static void Load(const nlohmann::json& j, Text::Alignment& out, BindContext& ctx);
};

} // namespace engine
