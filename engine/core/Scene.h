#pragma once
#include "engine/core/LiveComponents.h"
#include "engine/core/SceneObject.h"
#include "engine/core/SceneServices.h"
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine
{

/// The objects of one loaded scene. Objects are owned here in creation order; destruction is
/// deferred to the end of the frame so that nothing disappears while the frame walks the scene.
class Scene
{
public:
    explicit Scene(std::string name) : m_name(std::move(name)) {}
    ~Scene();
    const std::string& GetName() const { return m_name; }

    /// What this scene gives its objects (SceneServices.h); set by whoever owns the scene before
    /// anything is built into it.
    void SetServices(const SceneServices& services) { m_services = services; }
    const SceneServices& Services() const { return m_services; }
    // The services a behaviour cannot do without: asking a scene that was given none ends the run.
    Clock& GetClock() const { return Need(m_services.clock, "clock"); }
    ISceneScheduling& GetScheduling() const { return Need(m_services.scheduling, "scheduler"); }
    ISceneHost& GetHost() const { return Need(m_services.host, "engine"); }
    PhysicsWorld& GetPhysics() const { return Need(m_services.physics, "physics world"); }
    RenderSystem& GetRender() const { return Need(m_services.render, "renderer"); }
    AudioSystem& GetAudio() const { return Need(m_services.audio, "audio"); }
    InputSystem& GetInput() const { return Need(m_services.input, "input"); }
    IPrefStore& GetPrefs() const { return Need(m_services.prefs, "store"); }
    Device& GetDevice() const { return Need(m_services.device, "device"); }

    /// Creates an empty object (active, no parent). No hooks run until Activate or SetActive.
    SceneObject* CreateObject(const std::string& name, SceneObject* parent = nullptr);

    /// Asks for the object and its children to be destroyed at the end of the frame.
    void Destroy(SceneObject* object);
    /// Asks for the object to be destroyed after `delay` seconds of scaled game time.
    void Destroy(SceneObject* object, float delay);
    /// Switches the object off after `delay` seconds of scaled game time (at once for 0 or less).
    /// Unlike a routine it belongs to no behaviour, so it happens whatever becomes of the one that
    /// asked; it is dropped if the object is destroyed first.
    void DeactivateAfter(SceneObject* object, float delay);
    /// Removes the object's destroyed components at the end of the frame.
    void QueueComponentRemoval(SceneObject* object) { m_componentRemovals.push_back(object->GetHandle()); }
    /// Destroys now what was asked for; called by the frame loop at the end of a frame.
    void FlushDestroyed();

    /// Every object, in creation order (roots and children alike).
    const std::vector<std::unique_ptr<SceneObject>>& GetObjects() const { return m_objects; }
    /// Objects without a parent, in creation order.
    std::vector<SceneObject*> GetRoots() const;

    /// The object at the path "root/child/..." or nullptr.
    SceneObject* Find(const std::string& path) const;
    /// First active object with the tag.
    SceneObject* FindWithTag(const std::string& tag) const;
    /// Every active object with the tag.
    std::vector<SceneObject*> FindAllWithTag(const std::string& tag) const;
    /// First active and enabled component of type T.
    template <class T> T* FindObjectOfType() const
    {
        for (auto& o : m_objects)
            if (o->IsActiveInHierarchy() && !o->IsDestroyPending())
                if (T* c = o->GetComponent<T>(); c && c->IsEnabled())
                    return c;
        return nullptr;
    }
    /// Every active and enabled component of type T.
    template <class T> std::vector<T*> FindObjectsOfType() const
    {
        std::vector<T*> out;
        for (auto& o : m_objects)
            if (o->IsActiveInHierarchy() && !o->IsDestroyPending())
                for (auto& c : o->GetComponents())
                    if (T* t = ComponentCast<T>(c.get()); t && t->IsEnabled() && !t->IsDestroyPending())
                        out.push_back(t);
        return out;
    }

    /// Runs OnCreate/OnEnable for the given freshly built objects that are active, in order.
    static void Activate(const std::vector<SceneObject*>& built);

    /// What the scene's files leave for later ({"includeLater": ...}, docs/content.md): its builder,
    /// which builds it, binds what waited for it and runs its hooks.
    void SetLaterParts(std::function<void()> build) { m_laterParts = std::move(build); }
    bool HasLaterParts() const { return static_cast<bool>(m_laterParts); }
    /// Builds the later parts now, once; nothing when there are none. The engine asks in the frame
    /// after the scene's first one on the screen; a behaviour that needs them sooner may.
    void BuildLaterParts();

    /// Takes ownership of an object that is kept across a scene load.
    void Adopt(std::unique_ptr<SceneObject> object);
    /// Gives up ownership of a persistent object before this scene is dropped.
    std::vector<std::unique_ptr<SceneObject>> ReleasePersistent();

    /// Every component in creation order, live or not (for content checks; the frame uses Live).
    std::vector<Component*> CollectComponents() const;
    /// The components that are enabled and on an active object, in frame order, for the frame
    /// loop's passes and drawing.
    LiveComponents& Live() { return m_live; }
    /// The live components whose OnStart has not run yet, in frame order (for the start passes;
    /// one may stay here after its start until the pass that started it ends).
    LiveComponents& PendingStarts() { return m_pendingStarts; }
    /// The live components whose type overrides the per-frame hook `hook` (one Component::FrameHook
    /// bit), in frame order, for that hook's pass.
    LiveComponents& LiveWith(Component::FrameHook hook) { return m_hookLists[HookIndex(hook)]; }
    static constexpr int kFrameHookCount = 3;
    static constexpr int HookIndex(Component::FrameHook hook)
    {
        return hook == Component::kFixedUpdateHook ? 0 : hook == Component::kUpdateHook ? 1 : 2;
    }
    // Engine-internal: the next place in creation order (objects made here and adopted).
    uint32_t TakeObjectOrder() { return m_nextObjectOrder++; }

private:
    template <class T> static T& Need(T* service, const char* what)
    {
        if (!service)
            MissingSceneService(what);
        return *service;
    }
    void DestroyNow(SceneObject* object);
    std::string m_name;
    SceneServices m_services;
    uint32_t m_nextObjectOrder = 0;
    LiveComponents m_live; // before the objects: they leave it as they go
    LiveComponents m_pendingStarts;
    LiveComponents m_hookLists[kFrameHookCount];
    std::vector<std::unique_ptr<SceneObject>> m_objects;
    std::vector<SceneObject*> m_pendingDestroy;
    std::vector<Handle> m_componentRemovals;
    std::function<void()> m_laterParts;
};

} // namespace engine
