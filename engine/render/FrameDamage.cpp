#include "engine/render/FrameDamage.h"
#include "engine/render/DrawListCompare.h"
#include <algorithm>
#include <cmath>

namespace engine
{

namespace
{

/// The box round a `size` rectangle centred on `center`, turned by `degrees` about its centre.
ScreenBox TurnedBox(Vec2 center, Vec2 size, float degrees)
{
    float r = degrees * kDegToRad;
    float c = std::fabs(std::cos(r)), s = std::fabs(std::sin(r));
    float hw = 0.5f * (size.x * c + size.y * s), hh = 0.5f * (size.x * s + size.y * c);
    return {center.x - hw, center.y - hh, center.x + hw, center.y + hh};
}

ScreenBox Join(const ScreenBox& a, const ScreenBox& b)
{
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

/// The one box round all of `boxes` (not empty).
ScreenBox Around(const std::vector<ScreenBox>& boxes)
{
    ScreenBox all = boxes[0];
    for (const ScreenBox& b : boxes)
        all = Join(all, b);
    return all;
}

/// Grown by `margin`, out to whole pixels and cut to the screen.
ScreenBox Snapped(const ScreenBox& b, float margin, const ScreenBox& screen)
{
    ScreenBox g = b.Grown(margin);
    return {std::max(std::floor(g.left), screen.left), std::max(std::floor(g.top), screen.top),
            std::min(std::ceil(g.right), screen.right), std::min(std::ceil(g.bottom), screen.bottom)};
}

/// More boxes than this are drawn as the one box round them all: each box is a pass over its items.
constexpr size_t kMostAreas = 12;

} // namespace

ScreenBox ItemBox(const DrawItem& item, Vec2 textSize)
{
    switch (item.kind)
    {
    case DrawItem::Kind::Sprite:
    case DrawItem::Kind::Rect:
        return TurnedBox(item.center, item.size, item.rotation);
    case DrawItem::Kind::Text:
    {
        // Placed as the backend places it: by `align` in the item's box, turned about its middle.
        float anchorX = item.center.x + static_cast<float>(item.align) * item.size.x * 0.5f;
        float left = anchorX - (static_cast<float>(item.align) + 1.0f) * 0.5f * textSize.x;
        return TurnedBox({left + textSize.x * 0.5f, item.center.y}, textSize, item.rotation);
    }
    case DrawItem::Kind::Polyline:
    {
        if (item.points.empty())
            return {};
        // A joint's miter reaches out at most the band's whole width from its point.
        float widest = item.widths.empty() ? item.size.y : 0.0f;
        for (float w : item.widths)
            widest = std::max(widest, w);
        ScreenBox box{item.points[0].x, item.points[0].y, item.points[0].x, item.points[0].y};
        for (Vec2 p : item.points)
            box = Join(box, {p.x, p.y, p.x, p.y});
        return box.Grown(std::fabs(widest));
    }
    }
    return {};
}

float FrameDamage::Area() const
{
    float sum = 0.0f;
    for (const ScreenBox& b : areas)
        sum += b.Area();
    return sum;
}

FrameDamage UpdateShown(DrawList& shown, std::vector<ScreenBox>& shownBoxes, const DrawList& next,
                        const std::vector<ScreenBox>& nextBoxes, ScreenBox screen, float margin)
{
    FrameDamage damage;
    if (shownBoxes.size() != shown.items.size() || nextBoxes.size() != next.items.size())
    {
        damage.whole = true;
        shown = next;
        shownBoxes = nextBoxes;
        return damage;
    }
    std::vector<ScreenBox> changed;
    auto change = [&](const ScreenBox& b)
    {
        ScreenBox s = Snapped(b, margin, screen);
        if (!s.Empty())
            changed.push_back(s);
    };
    size_t n = shown.items.size(), m = next.items.size();
    DrawList merged;
    std::vector<ScreenBox> mergedBoxes;
    merged.items.reserve(m);
    mergedBoxes.reserve(m);
    auto keep = [&](size_t i)
    {
        merged.items.push_back(std::move(shown.items[i]));
        mergedBoxes.push_back(shownBoxes[i]);
    };
    auto take = [&](size_t j)
    {
        merged.items.push_back(next.items[j]);
        mergedBoxes.push_back(nextBoxes[j]);
        change(nextBoxes[j]);
    };
    if (n == m)
    {
        for (size_t i = 0; i < n; ++i)
            if (LooksTheSame(shown.items[i], next.items[i]))
                keep(i);
            else
            {
                change(shownBoxes[i]);
                take(i);
            }
    }
    else
    {
        size_t start = 0;
        while (start < n && start < m && LooksTheSame(shown.items[start], next.items[start]))
            ++start;
        size_t end = 0;
        while (end < n - start && end < m - start &&
               LooksTheSame(shown.items[n - 1 - end], next.items[m - 1 - end]))
            ++end;
        for (size_t i = 0; i < start; ++i)
            keep(i);
        for (size_t i = start; i < n - end; ++i)
            change(shownBoxes[i]);
        for (size_t j = start; j < m - end; ++j)
            take(j);
        for (size_t i = n - end; i < n; ++i)
            keep(i);
    }
    shown = std::move(merged);
    shownBoxes = std::move(mergedBoxes);

    // Join boxes that come near each other until all stand apart (many boxes, as when the view
    // moves, make one box at once: joining them pair by pair would cost more than it saves).
    if (changed.size() > 4 * kMostAreas)
    {
        changed = {Around(changed)};
    }
    for (bool joined = true; joined;)
    {
        joined = false;
        for (size_t i = 0; i < changed.size() && !joined; ++i)
            for (size_t j = i + 1; j < changed.size(); ++j)
                if (changed[i].Grown(margin).Overlaps(changed[j]))
                {
                    changed[i] = Join(changed[i], changed[j]);
                    changed.erase(changed.begin() + static_cast<std::ptrdiff_t>(j));
                    joined = true;
                    break;
                }
    }
    if (changed.size() > kMostAreas)
    {
        changed = {Around(changed)};
    }
    damage.areas = std::move(changed);
    return damage;
}

} // namespace engine
