/*
 * Works out how UI laid out for the design area adapts to the actual screen. ShiftFor moves a
 * widget by its anchor's direction times the screen margin, and GrowthFor enlarges it. The shift
 * is inherited from the nearest enabled anchor, while growth comes just from an anchor on the
 * object itself.
 */
#include "engine/ui/ScreenAnchor.h"
#include "engine/core/SceneObject.h"
#include "engine/render/DrawList.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include <algorithm>
#include <array>
#include <nlohmann/json.hpp>
#include <utility>

namespace engine
{

namespace
{
using Anchor = ScreenAnchor::Anchor;

// The order is free, as Load compares names. A new Anchor needs an entry here, a larger array size
// and a mention in Load's error text.
constexpr std::array<std::pair<const char*, Anchor>, 11> kNames{{
    {"Center", Anchor::Center},
    {"Left", Anchor::Left},
    {"Right", Anchor::Right},
    {"Top", Anchor::Top},
    {"Bottom", Anchor::Bottom},
    {"TopLeft", Anchor::TopLeft},
    {"TopRight", Anchor::TopRight},
    {"BottomLeft", Anchor::BottomLeft},
    {"BottomRight", Anchor::BottomRight},
    {"Stretch", Anchor::Stretch},
    {"Cover", Anchor::Cover},
}};

/// The anchor that applies at `t`: its own object's or the nearest parent's below the canvas.
const ScreenAnchor* NearestAnchor(const Transform& t)
{
    // The anchor is tested before the canvas, so one on the canvas object itself still applies. A
    // disabled anchor is passed over and the search goes on upwards.
    for (const Transform* at = &t; at; at = at->GetParent())
    {
        const SceneObject* o = at->GetOwner();
        if (const ScreenAnchor* a = o->GetComponent<ScreenAnchor>(); a && a->IsEnabled())
            return a;
        if (o->GetComponent<Canvas>())
            break;
    }
    return nullptr;
}
} // namespace

Vec2 ScreenAnchor::Direction() const
{
    switch (anchor)
    {
    case Anchor::Left:
        return {-1.0f, 0.0f};
    case Anchor::Right:
        return {1.0f, 0.0f};
    case Anchor::Top:
        return {0.0f, 1.0f};
    case Anchor::Bottom:
        return {0.0f, -1.0f};
    case Anchor::TopLeft:
        return {-1.0f, 1.0f};
    case Anchor::TopRight:
        return {1.0f, 1.0f};
    case Anchor::BottomLeft:
        return {-1.0f, -1.0f};
    case Anchor::BottomRight:
        return {1.0f, -1.0f};
    // These pull nowhere, yet as the nearest anchor they still keep one higher up from shifting
    // the objects below them.
    case Anchor::Center:
    case Anchor::Stretch:
    case Anchor::Cover:
        break;
    }
    return {};
}

Vec2 ScreenAnchor::ShiftFor(const Transform& t)
{
    const ScreenAnchor* a = NearestAnchor(t);
    if (!a)
        return {};
    Vec2 d = a->Direction(), margin = Screen::Margin();
    // With a margin of {160, 0}, TopRight shifts by {160, 0} and Left by {-160, 0}.
    return {d.x * margin.x, d.y * margin.y};
}

Vec2 ScreenAnchor::GrowthFor(const Transform& t, Vec2 size)
{
    const ScreenAnchor* a = t.GetOwner()->GetComponent<ScreenAnchor>();
    if (!a || !a->IsEnabled())
        return {};
    Vec2 margin = Screen::Margin();
    // One margin for each side, as the widget stays centred.
    if (a->anchor == Anchor::Stretch)
        return {2.0f * margin.x, 2.0f * margin.y};
    if (a->anchor != Anchor::Cover)
        return {};
    Vec2 screen = Screen::Size();
    // The larger ratio covers both axes. For the 1280 x 720 design area on a 1600 x 720 screen, k
    // is 1.25, so a 1280 x 720 widget grows by 320 x 180.
    float k = std::max(screen.x / kScreenWidth, screen.y / kScreenHeight);
    return {size.x * (k - 1.0f), size.y * (k - 1.0f)};
}

void FieldTraits<ScreenAnchor::Anchor>::Load(const nlohmann::json& j, ScreenAnchor::Anchor& out, BindContext& ctx)
{
    std::string s = j.is_string() ? j.get<std::string>() : std::string();
    for (const auto& [name, value] : kNames)
        if (s == name)
        {
            out = value;
            return;
        }
    // Reached for an unknown name or a value that is not a string; `out` keeps what it had.
    ctx.Error("expected \"Center\", \"Left\", \"Right\", \"Top\", \"Bottom\", \"TopLeft\", \"TopRight\", "
              "\"BottomLeft\", \"BottomRight\", \"Stretch\" or \"Cover\"");
}

} // namespace engine
