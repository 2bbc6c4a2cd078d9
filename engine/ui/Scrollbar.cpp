/*
 * Holds a scroll position and draws the handle for it. SetValue clamps the position and tells the
 * bindings about real changes; DrawWidget starts from an item covering the whole bar and narrows
 * it to the handle.
 */
#include "engine/ui/Scrollbar.h"
#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

namespace engine
{

void Scrollbar::SetValue(float v)
{
    v = std::clamp(v, 0.0f, 1.0f);
    // Also ends the recursion when a binding sets the same value back.
    if (v == value)
        return;
    value = v;
    // Works on a copy: a value written into onValueChanged itself would turn a binding without an
    // argument into one with a fixed argument, stuck at the first value.
    std::vector<Binding> calls = onValueChanged;
    for (Binding& b : calls)
        if (b.arg.kind == OpArg::Kind::None)
            b.arg.kind = OpArg::Kind::Float, b.arg.f = value;
    InvokeAll(calls);
}

void Scrollbar::DrawWidget(DrawList& list, int order)
{
    DrawItem item = MakeItem(handleSprite.empty() ? DrawItem::Kind::Rect : DrawItem::Kind::Sprite, order);
    bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
    bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    float length = vertical ? item.size.y : item.size.x;
    float handle = length * std::clamp(handleSize, 0.0f, 1.0f);
    float t = std::clamp(value, 0.0f, 1.0f);
    // Offset of the handle's centre from the bar's centre along the bar, in the bar's own axes
    // (x right, y up), then turned with the bar into screen space (y down).
    float along = (reversed ? 0.5f - t : t - 0.5f) * (length - handle);
    // With a length of 200 and a handleSize of 0.2 the handle is 40 long. At t = 1 its centre lies
    // 0.5 * 160 = 80 from the middle, so it ends flush with the bar at 100; a reversed bar gives
    // -80.
    Vec2 local = vertical ? Vec2{0.0f, along} : Vec2{along, 0.0f};
    float r = item.rotation * kDegToRad;
    float c = std::cos(r), s = std::sin(r);
    item.center = item.center + Vec2{c * local.x - s * local.y, -(s * local.x + c * local.y)};
    (vertical ? item.size.y : item.size.x) = handle;
    item.sprite = handleSprite;
    item.color = handleColor;
    list.Add(std::move(item));
}

void FieldTraits<Scrollbar::Direction>::Load(const nlohmann::json& j, Scrollbar::Direction& out,
                                             BindContext& ctx)
{
    // Must stay in the order of the Direction enum, because the index is cast to it.
    static const char* const kNames[] = {"LeftToRight", "RightToLeft", "BottomToTop", "TopToBottom"};
    for (int i = 0; i < 4; ++i)
        if (j.is_string() && j.get<std::string>() == kNames[i])
            return void(out = static_cast<Scrollbar::Direction>(i));
    ctx.Error("expected \"LeftToRight\", \"RightToLeft\", \"BottomToTop\" or \"TopToBottom\"");
}

} // namespace engine
