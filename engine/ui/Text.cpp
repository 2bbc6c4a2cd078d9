/*
 * Holds a string and draws it as one text item sized by the object's scale. SetText traces the
 * changes made through it.
 */
#include "engine/ui/Text.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Trace.h"
#include <cmath>
#include <nlohmann/json.hpp>

namespace engine
{

void Text::SetText(std::string value)
{
    // Setting the same text every frame therefore adds no trace events.
    if (value == text)
        return;
    text = std::move(value);
    Trace::Get().Event("text", {{"path", GetSceneObject()->GetPath()}, {"text", text}});
}

void Text::DrawWidget(DrawList& list, int order)
{
    if (text.empty())
        return;
    DrawItem item = MakeItem(DrawItem::Kind::Text, order);
    item.text = text;
    // Font and outline follow the vertical scale alone, and fabs keeps them positive on a flipped
    // object: a fontSize of 24 at a y scale of -2 gives 48.
    float scale = std::fabs(GetTransform().GetLossyScale().y);
    item.fontSize = fontSize * scale;
    item.color = color;
    // A negative width counts as no outline.
    item.outline = outlineWidth > 0.0f ? outlineWidth * scale : 0.0f;
    item.outlineColor = outlineColor;
    item.align = alignment == Alignment::Left ? -1 : alignment == Alignment::Right ? 1 : 0;
    list.Add(std::move(item));
}

void FieldTraits<Text::Alignment>::Load(const nlohmann::json& j, Text::Alignment& out, BindContext& ctx)
{
    std::string s = j.is_string() ? j.get<std::string>() : std::string();
    // Names are matched exactly, case included; anything else reports an error and leaves `out`
    // unchanged.
    if (s == "Left")
        out = Text::Alignment::Left;
    else if (s == "Center")
        out = Text::Alignment::Center;
    else if (s == "Right")
        out = Text::Alignment::Right;
    else
        ctx.Error("expected \"Left\", \"Center\" or \"Right\"");
}

} // namespace engine
