#pragma once
#include "engine/core/Math.h"
#include <vector>

namespace engine
{

class SceneObject;

/// Place of a scene object: local position, rotation (degrees about z) and scale relative to its
/// parent, plus the parent and children links of the tree.
class Transform
{
public:
    explicit Transform(SceneObject* owner) : m_owner(owner) {}

    SceneObject* GetOwner() const { return m_owner; }
    Transform* GetParent() const { return m_parent; }
    const std::vector<Transform*>& GetChildren() const { return m_children; }
    Transform* GetChild(size_t i) const { return i < m_children.size() ? m_children[i] : nullptr; }
    size_t GetChildCount() const { return m_children.size(); }

    /// Re-parents this transform. With keepWorld the world position and rotation stay as they are.
    void SetParent(Transform* parent, bool keepWorld = true);

    Vec3 localPosition;
    float localRotation = 0.0f; ///< degrees, counter-clockwise
    Vec3 localScale{1.0f, 1.0f, 1.0f};

    /// World position, through every parent.
    Vec3 GetPosition() const;
    void SetPosition(Vec3 world);
    /// World rotation in degrees.
    float GetRotation() const;
    void SetRotation(float worldDegrees);
    /// World scale (product of the parents' scales).
    Vec3 GetLossyScale() const;

    /// Maps a point from this transform's local space to world space.
    Vec3 TransformPoint(Vec3 local) const;
    /// Maps a world point into this transform's local space.
    Vec3 InverseTransformPoint(Vec3 world) const;

private:
    SceneObject* m_owner;
    Transform* m_parent = nullptr;
    std::vector<Transform*> m_children;
};

} // namespace engine
