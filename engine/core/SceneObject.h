#pragma once
#include "engine/core/Component.h"
#include "engine/core/ComponentCast.h"
#include "engine/core/Transform.h"
#include <memory>
#include <string>
#include <vector>

namespace engine
{

class Scene;

/// An object of the running scene: name, tag, active flag, transform and components.
/// Deactivating it stops its components (and its children's) and takes its bodies out of physics.
class SceneObject : public Object
{
public:
    SceneObject(Scene* scene, std::string name);
    ~SceneObject() override;

    std::string name;
    std::string tag = "Untagged";

    Transform transform{this};
    Scene* GetScene() const { return m_scene; }

    /// The object's own active flag.
    bool IsActiveSelf() const { return m_activeSelf; }
    /// Active itself and every parent active (kept up to date as flags and parents change).
    bool IsActiveInHierarchy() const { return m_activeInHierarchy; }
    /// Switches the object on or off; hooks of every affected component run before it returns.
    void SetActive(bool active);

    /// Adds a component that this object owns. Hooks run when the object is (or becomes) active.
    Component* AddComponent(std::unique_ptr<Component> component, const std::string& typeName);
    template <class T> T* AddComponent(const std::string& typeName = "")
    {
        auto component = std::make_unique<T>();
        component->m_frameHooks = FrameHooksOf<T>();
        return static_cast<T*>(AddComponent(std::move(component), typeName));
    }
    const std::vector<std::unique_ptr<Component>>& GetComponents() const { return m_components; }

    /// First component of type T on this object, or nullptr.
    template <class T> T* GetComponent() const
    {
        for (auto& c : m_components)
            if (auto* t = ComponentCast<T>(c.get()); t && !t->IsDestroyPending())
                return t;
        return nullptr;
    }
    /// First component of type T on this object or below it (active or not).
    template <class T> T* GetComponentInChildren(bool includeInactive = true) const;
    /// First component of type T on this object or one of its parents.
    template <class T> T* GetComponentInParent() const;

    /// Removes a single component at the end of the frame (OnDisable/OnDestroy run then).
    void DestroyComponent(Component* component);

    /// The child at the path "a/b/c" below this object, or nullptr.
    SceneObject* FindChild(const std::string& path) const;
    /// The path of this object from its scene root, names joined by '/'.
    std::string GetPath() const;

    // Engine-internal.
    void DeliverActivation(bool becameActive);
    void RemoveDestroyedComponents();
    bool m_persistent = false; ///< kept across scene loads
    /// Moves the object (not its children) to another scene, or out of any with nullptr; it takes
    /// the next place in the new scene's creation order.
    void SetScene(Scene* scene);
    /// Sets the own active flag without delivering hooks; for the content loader, before Activate.
    void SetActiveFlagNoHooks(bool active);
    /// Recomputes the cached hierarchy flag after a change of the own flag or the parent, and of
    /// the children below when it changed; the scene's live components follow.
    void RefreshActiveInHierarchy();
    /// Puts the component into its scene's live components, or takes it out, as its state says.
    void SyncLive(Component& component);

private:
    /// Puts a component into the scene's per-hook lists of what its type overrides, while `live`.
    void SyncHookLists(Component& component, bool live);
    Scene* m_scene;
    uint32_t m_order = 0; ///< place in the scene's creation order
    uint32_t m_nextComponentOrder = 0;
    bool m_activeSelf = true;
    bool m_activeInHierarchy = true;
    std::vector<std::unique_ptr<Component>> m_components;
};

template <class T> T* SceneObject::GetComponentInChildren(bool includeInactive) const
{
    if (auto* c = GetComponent<T>())
        return c;
    for (Transform* child : transform.GetChildren())
    {
        SceneObject* o = child->GetOwner();
        if (!includeInactive && !o->IsActiveInHierarchy())
            continue;
        if (auto* c = o->GetComponentInChildren<T>(includeInactive))
            return c;
    }
    return nullptr;
}

template <class T> T* SceneObject::GetComponentInParent() const
{
    for (const Transform* t = &transform; t; t = t->GetParent())
        if (auto* c = t->GetOwner()->template GetComponent<T>())
            return c;
    return nullptr;
}

} // namespace engine
