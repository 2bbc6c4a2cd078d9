/*
 * Owns the objects of a scene, finds them by path or tag, and takes them through activation,
 * destruction and moves between scenes. Destroy marks a subtree and queues its top object;
 * FlushDestroyed later runs the closing hooks through DestroyNow and frees it. In between, Find
 * and the tag searches skip the marked objects.
 */
#include "engine/core/Scene.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/SceneScheduling.h"
#include <algorithm>
#include <unordered_set>

namespace engine
{

Scene::~Scene()
{
    // Unloading frees everything without running game hooks: children go with their roots.
    m_objects.clear();
}

SceneObject* Scene::CreateObject(const std::string& name, SceneObject* parent)
{
    m_objects.push_back(std::make_unique<SceneObject>(this, name));
    SceneObject* o = m_objects.back().get();
    if (parent)
        o->transform.SetParent(&parent->transform, false);
    return o;
}

void Scene::Destroy(SceneObject* object)
{
    // A repeat request stops here, as does one for a child whose parent was marked first, so an
    // object enters the queue once at most.
    if (!object || object->IsDestroyPending())
        return;
    std::vector<SceneObject*> stack{object};
    while (!stack.empty())
    {
        SceneObject* o = stack.back();
        stack.pop_back();
        o->MarkDestroyPending();
        for (Transform* child : o->transform.GetChildren())
            stack.push_back(child->GetOwner());
    }
    m_pendingDestroy.push_back(object);
}

void Scene::Destroy(SceneObject* object, float delay)
{
    if (!object)
        return;
    if (delay <= 0.0f || !m_services.scheduling)
        return Destroy(object);
    // The handle, unlike the pointer, goes stale if the object is destroyed before the delay runs
    // out.
    m_services.scheduling->DestroyAfter(object->GetHandle(), delay);
}

void Scene::DeactivateAfter(SceneObject* object, float delay)
{
    if (!object)
        return;
    if (delay <= 0.0f || !m_services.scheduling)
        return object->SetActive(false);
    m_services.scheduling->DeactivateAfter(object->GetHandle(), delay);
}

void Scene::DestroyNow(SceneObject* root)
{
    std::vector<SceneObject*> subtree;
    // The subtree is listed before hooks run, since they may change the hierarchy. With children A
    // and B the order is root, B, A: parents before their children, last child first.
    std::vector<SceneObject*> stack{root};
    while (!stack.empty())
    {
        SceneObject* o = stack.back();
        stack.pop_back();
        subtree.push_back(o);
        for (Transform* child : o->transform.GetChildren())
            stack.push_back(child->GetOwner());
    }
    // The whole subtree goes through Disable and has its routines stopped before the first
    // Lifecycle::Destroy runs on it.
    for (SceneObject* o : subtree)
        for (auto& c : o->GetComponents())
        {
            Lifecycle::Disable(*c);
            if (m_services.scheduling)
                m_services.scheduling->StopRoutines(c->GetHandle());
        }
    for (SceneObject* o : subtree)
        for (auto& c : o->GetComponents())
            Lifecycle::Destroy(*c);
    root->transform.SetParent(nullptr, false);
    std::unordered_set<SceneObject*> gone(subtree.begin(), subtree.end());
    std::erase_if(m_objects, [&](const std::unique_ptr<SceneObject>& o) { return gone.count(o.get()) != 0; });
}

void Scene::FlushDestroyed()
{
    for (Handle h : m_componentRemovals)
        if (auto* o = static_cast<SceneObject*>(ObjectTable::Get().Resolve(h)))
            o->RemoveDestroyedComponents();
    m_componentRemovals.clear();
    // Hooks may destroy more; keep going until nothing is left to do.
    while (!m_pendingDestroy.empty())
    {
        // Swapping leaves m_pendingDestroy empty for what the hooks add, so the batch being walked
        // does not change.
        std::vector<SceneObject*> batch;
        batch.swap(m_pendingDestroy);
        for (SceneObject* o : batch)
        {
            // An entry may already have gone with an earlier one's subtree, if it was moved there
            // after being queued. Comparing addresses avoids reading a freed object.
            bool stillOwned = std::any_of(m_objects.begin(), m_objects.end(),
                                          [&](const std::unique_ptr<SceneObject>& p) { return p.get() == o; });
            if (stillOwned)
                DestroyNow(o);
        }
    }
}

std::vector<SceneObject*> Scene::GetRoots() const
{
    std::vector<SceneObject*> roots;
    for (auto& o : m_objects)
        if (!o->transform.GetParent())
            roots.push_back(o.get());
    return roots;
}

SceneObject* Scene::Find(const std::string& path) const
{
    // "/a/b/c" becomes "a/b/c": head is "a" and FindChild gets "b/c". The first root with a
    // matching name decides; a later namesake is not tried when the child is missing. Inactive
    // objects are found too.
    std::string p = !path.empty() && path[0] == '/' ? path.substr(1) : path;
    size_t slash = p.find('/');
    std::string head = p.substr(0, slash);
    for (auto& o : m_objects)
        if (!o->transform.GetParent() && o->name == head && !o->IsDestroyPending())
            return slash == std::string::npos ? o.get() : o->FindChild(p.substr(slash + 1));
    return nullptr;
}

SceneObject* Scene::FindWithTag(const std::string& tag) const
{
    for (auto& o : m_objects)
        if (o->tag == tag && o->IsActiveInHierarchy() && !o->IsDestroyPending())
            return o.get();
    return nullptr;
}

std::vector<SceneObject*> Scene::FindAllWithTag(const std::string& tag) const
{
    std::vector<SceneObject*> out;
    for (auto& o : m_objects)
        if (o->tag == tag && o->IsActiveInHierarchy() && !o->IsDestroyPending())
            out.push_back(o.get());
    return out;
}

void Scene::Activate(const std::vector<SceneObject*>& built)
{
    // Roots of the built set deliver to their subtrees; children are reached through them.
    std::unordered_set<SceneObject*> set(built.begin(), built.end());
    for (SceneObject* o : built)
    {
        Transform* parent = o->transform.GetParent();
        if (parent && set.count(parent->GetOwner()))
            continue;
        if (o->IsActiveInHierarchy())
            o->DeliverActivation(true);
    }
}

void Scene::BuildLaterParts()
{
    std::function<void()> build;
    // The member is emptied before the call, so asking again from inside the builder finds nothing
    // to build.
    build.swap(m_laterParts);
    if (build)
        build();
}

void Scene::Adopt(std::unique_ptr<SceneObject> object)
{
    object->SetScene(this);
    m_objects.push_back(std::move(object));
}

std::vector<std::unique_ptr<SceneObject>> Scene::ReleasePersistent()
{
    std::unordered_set<SceneObject*> keep;
    for (auto& o : m_objects)
    {
        bool persistent = false;
        // A flag on any ancestor keeps the object, so a persistent root brings its subtree along,
        // less what is pending destruction; that stays behind in this scene.
        for (const Transform* t = &o->transform; t; t = t->GetParent())
            persistent = persistent || t->GetOwner()->m_persistent;
        if (persistent && !o->IsDestroyPending())
            keep.insert(o.get());
    }
    std::vector<std::unique_ptr<SceneObject>> out;
    for (auto& o : m_objects)
        if (keep.count(o.get()))
        {
            // Needs this scene to exist still, because SetScene takes the components out of its
            // live lists.
            o->SetScene(nullptr);
            out.push_back(std::move(o));
        }
    std::erase_if(m_objects, [](const std::unique_ptr<SceneObject>& o) { return !o; });
    return out;
}

std::vector<Component*> Scene::CollectComponents() const
{
    std::vector<Component*> out;
    for (auto& o : m_objects)
        for (auto& c : o->GetComponents())
            out.push_back(c.get());
    return out;
}

} // namespace engine
