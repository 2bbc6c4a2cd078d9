#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/TypeRegistry.h"

namespace engine
{

class Transform;

/// Keeps a piece of UI at an edge or a corner of the logical screen, whatever its shape. Content
/// lays UI out for the 1280 x 720 design area; on a wider (or taller) screen the objects below a
/// ScreenAnchor move with its edge or corner by the screen's margin there. "Stretch" stays centred
/// and grows the widgets of its own object by the margins, to cover the whole screen (a dimmer, a
/// press area); "Cover" grows them evenly until they cover it (a backdrop picture keeps its
/// shape). The children of either stay centred. The nearest anchor up an object's parents
/// (up to its canvas) is the one that applies; none means centred.
class ScreenAnchor : public Component
{
public:
    enum class Anchor
    {
        Center,
        Left,
        Right,
        Top,
        Bottom,
        TopLeft,
        TopRight,
        BottomLeft,
        BottomRight,
        Stretch,
        Cover
    };
    Anchor anchor = Anchor::Center; ///< content: one of the names above, e.g. "TopLeft"

    /// Which way the anchor pulls: -1, 0 or 1 on each axis (canvas axes, y up).
    Vec2 Direction() const;

    /// Canvas pixels by which the screen's shape moves what lies at or below `t`.
    static Vec2 ShiftFor(const Transform& t);
    /// Canvas pixels by which the screen's shape grows a widget of `size` (canvas pixels, scaled)
    /// on the object of `t`.
    static Vec2 GrowthFor(const Transform& t, Vec2 size);
};

template <> struct FieldTraits<ScreenAnchor::Anchor>
{
    static void Load(const nlohmann::json& j, ScreenAnchor::Anchor& out, BindContext& ctx);
};

} // namespace engine
