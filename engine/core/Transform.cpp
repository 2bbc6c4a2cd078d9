#include "engine/core/Transform.h"
#include "engine/core/SceneObject.h"
#include <algorithm>
#include <cmath>

namespace engine
{

static Vec3 Rotate(Vec3 p, float degrees)
{
    float r = degrees * kDegToRad;
    // Most transforms are not turned: cos(±0) is 1 and sin(±0) is ±0 exactly, so the same sums
    // come out without the trigonometry.
    bool unturned = r == 0.0f;
    float c = unturned ? 1.0f : std::cos(r), s = unturned ? r : std::sin(r);
    return {p.x * c - p.y * s, p.x * s + p.y * c, p.z};
}

void Transform::SetParent(Transform* parent, bool keepWorld)
{
    if (parent == m_parent || parent == this)
        return;
    // The world place is walked up the parents only when it is to be kept: building and unloading
    // a scene reparent thousands of objects without.
    Vec3 worldPos = keepWorld ? GetPosition() : Vec3{};
    float worldRot = keepWorld ? GetRotation() : 0.0f;
    if (m_parent)
    {
        auto& siblings = m_parent->m_children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    m_parent = parent;
    if (m_parent)
        m_parent->m_children.push_back(this);
    if (keepWorld)
    {
        SetPosition(worldPos);
        SetRotation(worldRot);
    }
    // Under an inactive parent the object counts as inactive at once (no hooks run, as before).
    m_owner->RefreshActiveInHierarchy();
}

Vec3 Transform::TransformPoint(Vec3 local) const
{
    Vec3 p{local.x * localScale.x, local.y * localScale.y, local.z * localScale.z};
    p = Rotate(p, localRotation) + localPosition;
    return m_parent ? m_parent->TransformPoint(p) : p;
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const
{
    Vec3 p = m_parent ? m_parent->InverseTransformPoint(world) : world;
    p = Rotate(p - localPosition, -localRotation);
    // v / 1 is v exactly: most transforms are not scaled, and a division costs.
    auto div = [](float v, float s) { return s == 1.0f ? v : s != 0.0f ? v / s : 0.0f; };
    return {div(p.x, localScale.x), div(p.y, localScale.y), div(p.z, localScale.z)};
}

Vec3 Transform::GetPosition() const { return m_parent ? m_parent->TransformPoint(localPosition) : localPosition; }

void Transform::SetPosition(Vec3 world) { localPosition = m_parent ? m_parent->InverseTransformPoint(world) : world; }

float Transform::GetRotation() const { return m_parent ? m_parent->GetRotation() + localRotation : localRotation; }

void Transform::SetRotation(float worldDegrees)
{
    localRotation = m_parent ? worldDegrees - m_parent->GetRotation() : worldDegrees;
}

Vec3 Transform::GetLossyScale() const
{
    if (!m_parent)
        return localScale;
    Vec3 p = m_parent->GetLossyScale();
    return {p.x * localScale.x, p.y * localScale.y, p.z * localScale.z};
}

} // namespace engine
