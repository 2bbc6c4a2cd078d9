/*
 * Keeps an object's cached active state, its components' places in the scene's live lists and the
 * hooks they receive in step. A change of the active flag goes through RefreshActiveInHierarchy,
 * which updates cache and lists down the tree; only then does SetActive deliver hooks through
 * DeliverActivation. List entries are found by a key of object order and component order, so
 * neither may change while a component is listed.
 */
#include "engine/core/SceneObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Scene.h"
#include "engine/core/Trace.h"
#include "engine/core/SceneScheduling.h"
#include <algorithm>

namespace engine
{

SceneObject::SceneObject(Scene* scene, std::string n) : name(std::move(n)), m_scene(scene)
{
    if (m_scene)
        m_order = m_scene->TakeObjectOrder();
}

SceneObject::~SceneObject()
{
    // Out of the live components before anything else, and nothing of this object goes back in.
    SetScene(nullptr);
    transform.SetParent(nullptr, false);
    // Walks a copy because detaching changes the child list. The children may outlive this object,
    // as when Scene::ReleasePersistent kept them.
    for (Transform* child : std::vector<Transform*>(transform.GetChildren()))
        child->SetParent(nullptr, false);
}

void SceneObject::SetScene(Scene* scene)
{
    // Entries must leave the old scene while m_scene and m_order still form their keys; with the
    // new number, Erase would be given a different key.
    for (auto& c : m_components)
    {
        if (c->m_live)
        {
            m_scene->Live().Erase(LiveComponents::Key(m_order, c->m_order));
            c->m_live = false;
        }
        if (c->m_startPending)
        {
            m_scene->PendingStarts().Erase(LiveComponents::Key(m_order, c->m_order));
            c->m_startPending = false;
        }
        SyncHookLists(*c, false);
    }
    m_scene = scene;
    if (!m_scene)
        return;
    m_order = m_scene->TakeObjectOrder();
    for (auto& c : m_components)
        SyncLive(*c);
}

void SceneObject::SyncLive(Component& c)
{
    bool live = m_scene && m_activeInHierarchy && c.IsEnabled() && !c.IsDestroyPending();
    uint64_t key = LiveComponents::Key(m_order, c.m_order);
    // m_live records whether the key is already listed, so repeated calls neither insert twice nor
    // erase what is absent.
    if (live != c.m_live)
    {
        c.m_live = live;
        if (live)
            m_scene->Live().Insert(key, &c);
        else
            m_scene->Live().Erase(key);
    }
    // A started component stays among the pending starts until its pass ends (Engine's start pass).
    bool pending = live && !Lifecycle::IsStarted(c);
    if (pending && !c.m_startPending)
    {
        c.m_startPending = true;
        m_scene->PendingStarts().Insert(key, &c);
    }
    else if (!live && c.m_startPending)
    {
        c.m_startPending = false;
        m_scene->PendingStarts().Erase(key);
    }
    SyncHookLists(c, live);
}

void SceneObject::SyncHookLists(Component& c, bool live)
{
    // For a component overriding just the update hook, going live compares that bit with 0 and
    // makes one Insert; going off compares 0 with that bit and makes one Erase.
    uint8_t want = live ? c.m_frameHooks : 0;
    // Also keeps an object without a scene from reaching m_scene, as both masks are 0 then.
    if (want == c.m_inHookLists)
        return;
    uint64_t key = LiveComponents::Key(m_order, c.m_order);
    for (Component::FrameHook hook : {Component::kFixedUpdateHook, Component::kUpdateHook, Component::kLateUpdateHook})
    {
        bool in = (c.m_inHookLists & hook) != 0;
        if ((want & hook) && !in)
            m_scene->LiveWith(hook).Insert(key, &c);
        else if (!(want & hook) && in)
            m_scene->LiveWith(hook).Erase(key);
    }
    c.m_inHookLists = want;
}

void SceneObject::RefreshActiveInHierarchy()
{
    const Transform* parent = transform.GetParent();
    // Reads the parent's cached flag instead of walking up, so a parent must be refreshed before
    // its children; the recursion below keeps that order.
    bool active = m_activeSelf && (!parent || parent->GetOwner()->m_activeInHierarchy);
    if (active == m_activeInHierarchy)
        return; // nothing below changes either
    m_activeInHierarchy = active;
    for (auto& c : m_components)
        SyncLive(*c);
    for (Transform* child : transform.GetChildren())
        child->GetOwner()->RefreshActiveInHierarchy();
}

void SceneObject::SetActiveFlagNoHooks(bool active)
{
    m_activeSelf = active;
    RefreshActiveInHierarchy();
}

void SceneObject::SetActive(bool active)
{
    if (active == m_activeSelf)
        return;
    bool wasActive = IsActiveInHierarchy();
    m_activeSelf = active;
    RefreshActiveInHierarchy();
    bool isActive = IsActiveInHierarchy();
    if (Trace::Get().IsOpen())
        Trace::Get().Event("active", {{"path", GetPath()}, {"on", active}});
    // Under an inactive parent the own flag changes but both values are false, so no hooks run
    // until the parent is switched on.
    if (wasActive != isActive)
        DeliverActivation(isActive);
}

void SceneObject::DeliverActivation(bool becameActive)
{
    // Children whose own flag is off stay inactive either way and get nothing.
    for (auto& c : m_components)
    {
        if (c->IsDestroyPending() || !c->IsEnabled())
            continue;
        if (becameActive && !Lifecycle::IsEnableDelivered(*c))
        {
            Lifecycle::Create(*c);
            if (!m_activeSelf || !IsActiveInHierarchy())
                return; // OnCreate switched the object off again
            Lifecycle::Enable(*c);
        }
        else if (!becameActive)
            Lifecycle::Disable(*c);
    }
    // Comes after the disable hooks, so routines they started stop too, and covers the disabled
    // components that the loop above skipped.
    if (ISceneScheduling* scheduling = m_scene ? m_scene->Services().scheduling : nullptr; !becameActive && scheduling)
        for (auto& c : m_components)
            scheduling->StopRoutines(c->GetHandle());
    // A copy, since hooks may add or move children during the walk.
    for (Transform* child : std::vector<Transform*>(transform.GetChildren()))
    {
        SceneObject* o = child->GetOwner();
        if (o->m_activeSelf && !o->IsDestroyPending())
            o->DeliverActivation(becameActive);
    }
}

Component* SceneObject::AddComponent(std::unique_ptr<Component> component, const std::string& typeName)
{
    Component* c = component.get();
    // The counter only rises, so a removed component's number is not handed out again. It must be
    // set before SyncLive builds the key.
    c->SetOwner(this, typeName, m_nextComponentOrder++);
    m_components.push_back(std::move(component));
    SyncLive(*c);
    return c;
}

void SceneObject::DestroyComponent(Component* component)
{
    if (!component || component->IsDestroyPending())
        return;
    // Marking comes first so that SyncLive takes the component off the lists before the disable
    // hook runs. Disable is delivered now; Lifecycle::Destroy waits for RemoveDestroyedComponents.
    component->MarkDestroyPending();
    SyncLive(*component);
    Lifecycle::Disable(*component);
    if (m_scene)
        m_scene->QueueComponentRemoval(this);
}

void SceneObject::RemoveDestroyedComponents()
{
    for (auto& c : m_components)
        if (c->IsDestroyPending())
            Lifecycle::Destroy(*c);
    // The scene's lists hold raw pointers, so pending components must be out of them before the
    // erase below frees them.
    for (auto& c : m_components)
        if (c->IsDestroyPending())
            SyncLive(*c);
    std::erase_if(m_components, [](const std::unique_ptr<Component>& c) { return c->IsDestroyPending(); });
}

SceneObject* SceneObject::FindChild(const std::string& path) const
{
    // Also ends the recursion for a path with a trailing slash, such as "a/", which gives the same
    // object as "a".
    if (path.empty())
        return const_cast<SceneObject*>(this);
    size_t slash = path.find('/');
    std::string head = path.substr(0, slash);
    for (Transform* child : transform.GetChildren())
        if (child->GetOwner()->name == head && !child->GetOwner()->IsDestroyPending())
            return slash == std::string::npos ? child->GetOwner() : child->GetOwner()->FindChild(path.substr(slash + 1));
    return nullptr;
}

std::string SceneObject::GetPath() const
{
    // Built from the leaf up: "c", "b/c", "a/b/c". Where siblings share a name, Scene::Find may
    // return another object for the result.
    std::string p = name;
    for (const Transform* t = transform.GetParent(); t; t = t->GetParent())
        p = t->GetOwner()->name + "/" + p;
    return p;
}

} // namespace engine
