/*
 * Keeps a list of timed positions and draws it as one polyline with a width and colour per vertex.
 * OnLateUpdate expires old points before sampling a new one, and Draw only reads the list. Both
 * take the time from Now, so births and ages share one clock.
 */
#include "engine/render/TrailRenderer.h"
#include "engine/core/Transform.h"
#include "engine/core/Scene.h"
#include "engine/time/Clock.h"
#include <algorithm>

namespace engine
{

double TrailRenderer::Now() const
{
    Scene* scene = GetSceneObject() ? GetSceneObject()->GetScene() : nullptr;
    const Clock* clock = scene ? scene->Services().clock : nullptr;
    return clock ? clock->Time() : 0.0;
}

void TrailRenderer::Clear()
{
    m_points.clear();
}

void TrailRenderer::Expire(double now)
{
    auto alive = [&](const Point& p) { return now - p.born < static_cast<double>(time); };
    // Points are in birth order: the expired ones are a prefix.
    auto first = std::find_if(m_points.begin(), m_points.end(), alive);
    m_points.erase(m_points.begin(), first);
}

void TrailRenderer::OnLateUpdate()
{
    double now = Now();
    Expire(now);
    if (!emitting)
        return;
    Vec2 here = GetTransform().GetPosition().XY();
    // Expire has already run, so an object at rest gets a fresh point once its last one is gone.
    if (m_points.empty() || (here - m_points.back().position).Length() >= minVertexDistance)
        m_points.push_back({here, now});
}

void TrailRenderer::Draw(DrawList& list, const View& view)
{
    double now = Now();
    bool head = emitting;
    // The head is the object's current position, so one stored point is enough for a line while
    // emitting.
    size_t n = m_points.size() + (head ? 1 : 0);
    if (n < 2)
        return;
    float k = view.PixelsPerUnit();
    DrawItem item;
    item.kind = DrawItem::Kind::Polyline;
    item.order = sortingOrder;
    item.color = color;
    item.points.reserve(n);
    item.widths.reserve(n);
    item.colors.reserve(n);
    auto add = [&](Vec2 world, double born)
    {
        // With `time` 4, a point born 1 second ago has age 0.25, which leaves three quarters of
        // its alpha. A `time` of zero or less counts as fully aged and avoids dividing by zero.
        float age = time > 0.0f ? static_cast<float>((now - born) / static_cast<double>(time)) : 1.0f;
        age = std::clamp(age, 0.0f, 1.0f);
        item.points.push_back(view.WorldToScreen(world));
        item.widths.push_back((startWidth + (endWidth - startWidth) * age) * k);
        item.colors.push_back({color.r, color.g, color.b, color.a * (1.0f - age)});
    };
    for (const Point& p : m_points)
        add(p.position, p.born);
    if (head)
        add(GetTransform().GetPosition().XY(), now);
    list.Add(std::move(item));
}

} // namespace engine
