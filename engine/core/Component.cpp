/*
 * Ties a component to its owner and turns changes of its enabled flag into life hooks, which are
 * delivered only while the owner is active in the hierarchy.
 */
#include "engine/core/Component.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/SceneServices.h"
#include "engine/core/SceneObject.h"

namespace engine
{

Transform& Component::GetTransform() const { return m_owner->transform; }

Scene& Component::GetScene() const
{
    Scene* scene = m_owner ? m_owner->GetScene() : nullptr;
    if (!scene)
        MissingSceneService("scene (the component is on no object of one)");
    return *scene;
}

void Component::SetOwner(SceneObject* owner, std::string typeName, uint32_t order)
{
    m_owner = owner;
    m_typeName = std::move(typeName);
    m_order = order;
    m_addSerial = s_nextAddSerial++;
}

bool Component::IsActiveAndEnabled() const
{
    return m_enabled && m_owner && m_owner->IsActiveInHierarchy() && !IsDestroyPending();
}

void Component::SetEnabled(bool enabled)
{
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    // The owner syncs before any hook runs, and also when it is inactive and the hooks are
    // skipped.
    if (m_owner)
        m_owner->SyncLive(*this);
    if (!m_owner || !m_owner->IsActiveInHierarchy())
        return;
    if (enabled)
    {
        // Create comes first because a component disabled until now may not have been created yet.
        Lifecycle::Create(*this);
        Lifecycle::Enable(*this);
    }
    else
        Lifecycle::Disable(*this);
}

} // namespace engine
