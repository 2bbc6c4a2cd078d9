/*
 * Works out how far the camera must pull back to show a whole level. BottleBox gathers the bottles
 * into a WorldBox, VisibleBox turns a view into the same kind of box, and FitLevel joins the two
 * and turns the result back into a view. The functions keep no state, so equal input gives an
 * equal view.
 */
#include "game/level/LevelView.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/DrawList.h"
#include "engine/render/SpriteRenderer.h"
#include <algorithm>
#include <cmath>

namespace game
{

void WorldBox::Add(engine::Vec2 lo, engine::Vec2 hi)
{
    // The first rectangle replaces the corners outright, so their starting values never stretch
    // the box.
    if (empty)
    {
        min = lo, max = hi, empty = false;
        return;
    }
    min = {std::min(min.x, lo.x), std::min(min.y, lo.y)};
    max = {std::max(max.x, hi.x), std::max(max.y, hi.y)};
}

void WorldBox::Add(const WorldBox& other)
{
    if (!other.empty)
        Add(other.min, other.max);
}

bool WorldBox::Holds(const WorldBox& o, float slack) const
{
    // An empty box fits anywhere, which is why FitLevel returns `from` unchanged for a level
    // without bottles.
    if (o.empty)
        return true;
    return !empty && o.min.x >= min.x - slack && o.min.y >= min.y - slack && o.max.x <= max.x + slack &&
           o.max.y <= max.y + slack;
}

WorldBox VisibleBox(ViewPlace view, engine::Vec2 screen)
{
    // engine::View: the design height spans 2 x size, the logical screen in proportion to it.
    engine::Vec2 half{screen.x * view.size / engine::kScreenHeight, screen.y * view.size / engine::kScreenHeight};
    WorldBox box;
    box.Add(view.centre - half, view.centre + half);
    return box;
}

ViewPlace FitLevel(ViewPlace from, const WorldBox& bottles, engine::Vec2 screen, float maxSize)
{
    WorldBox shown = VisibleBox(from, screen);
    // The screen's width and height are divisors below, so a screen without area keeps the
    // starting view. Writing the test as !(x > 0) catches NaN as well.
    if (shown.Holds(bottles, 0.0f) || !(screen.x > 0.0f) || !(screen.y > 0.0f))
        return from;
    WorldBox all = shown;
    all.Add(bottles);
    engine::Vec2 extent = all.max - all.min;
    // The tighter axis decides. On a screen kScreenHeight tall and half as wide, a view of size 6
    // at (0, 0) spans x -3..3 and y -6..6. A bottle box reaching x = 5 makes the extent 8 by 12,
    // so size = max(16, 12) / 2 = 8 and the centre becomes (1, 2).
    float size = std::max(extent.x * engine::kScreenHeight / screen.x, extent.y * engine::kScreenHeight / screen.y) * 0.5f;
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp
    // requires. When maxSize cuts the size, the farthest bottles can stay out of view.
    size = std::clamp(size, from.size, std::max(from.size, maxSize));
    engine::Vec2 half{screen.x * size / engine::kScreenHeight, screen.y * size / engine::kScreenHeight};
    // Room to spare goes to the top and the targets' side: the sling's corner stays where it is.
    return {{all.min.x + half.x, all.min.y + half.y}, size};
}

WorldBox BottleBox(const engine::Scene& scene, float margin)
{
    WorldBox box;
    for (engine::SceneObject* bottle : scene.FindAllWithTag("Bottle"))
    {
        float reach = 0.5f;
        if (auto* sprite = bottle->GetComponent<engine::SpriteRenderer>())
        {
            engine::Vec3 scale = bottle->transform.GetLossyScale();
            // Half the longer scaled side serves both axes; abs allows for mirrored sprites with a
            // negative scale.
            reach = 0.5f * std::max(std::abs(sprite->size.x * scale.x), std::abs(sprite->size.y * scale.y));
        }
        engine::Vec2 at = bottle->transform.GetPosition().XY();
        float r = reach + margin;
        box.Add({at.x - r, at.y - r}, {at.x + r, at.y + r});
    }
    return box;
}

} // namespace game
