#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/DrawList.h"
#include <vector>

namespace engine
{

/// Leaves a fading band behind its moving object. While emitting it samples the object's world
/// position after every frame; each point lives `time` seconds of scaled game time, growing
/// thinner toward `endWidth` and more transparent as it ages (so time scale 0 freezes it).
class TrailRenderer : public Component, public IDrawable
{
public:
    float time = 5.0f;       ///< seconds a point lives
    float startWidth = 1.0f; ///< world units at the newest point
    float endWidth = 1.0f;   ///< world units at a point about to expire
    Color color;             ///< colour at the newest point; alpha goes to 0 with age
    int sortingOrder = 0;
    bool emitting = true;
    float minVertexDistance = 0.1f; ///< a new point once the object moved this far from the last

    void SetEmitting(bool on) { emitting = on; }
    /// Forgets every point (the object was moved somewhere new).
    void Clear();
    /// Points now alive, oldest first (the object's own position is not among them).
    int GetPointCount() const { return static_cast<int>(m_points.size()); }

    /// Samples the position and drops expired points.
    void OnLateUpdate() override;
    /// Adds the band (world layer): live points oldest first, then the object while emitting.
    void Draw(DrawList& list, const View& view) override;

private:
    struct Point
    {
        Vec2 position;
        double born;
    };
    double Now() const;
    void Expire(double now);
    std::vector<Point> m_points;
};

} // namespace engine
