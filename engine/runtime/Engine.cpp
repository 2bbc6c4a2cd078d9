#include "engine/runtime/Engine.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Trace.h"
#include "engine/device/Device.h"
#include "engine/input/BackgroundAction.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/MemoryPrefStore.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ScreenOverlay.h"
#include <unordered_set>

namespace engine
{

EngineServices::EngineServices() = default;
EngineServices::~EngineServices() = default;
EngineServices::EngineServices(EngineServices&&) noexcept = default;
EngineServices& EngineServices::operator=(EngineServices&&) noexcept = default;

Engine::Engine(EngineServices services) : m_services(std::move(services))
{
    if (!m_services.render)
        m_services.render = RenderSystem::CreateHeadless();
    if (!m_services.audio)
        m_services.audio = AudioSystem::CreateHeadless();
    if (!m_services.prefs)
        m_services.prefs = std::make_unique<MemoryPrefStore>();
    if (!m_services.device)
        m_services.device = Device::CreateHeadless();
    m_physics = std::make_unique<PhysicsWorld>();
    m_input = std::make_unique<InputSystem>();
    m_sceneServices = SceneServices{&m_clock,       &m_scheduling,          this,
                                    m_physics.get(), m_services.render.get(), m_services.audio.get(),
                                    m_input.get(),   m_services.prefs.get(),  m_services.device.get()};
}

Engine::~Engine()
{
    // Objects go before the systems their components live in.
    m_scheduler.Clear();
    m_scene.reset();
}

// Each pass walks the scene's live components: what is switched on, in frame order, as a list of
// every component taken at the start of the pass would give them (LiveComponents::ForEach). The
// walk visits only what is live at its turn (enabled, on an object active in the hierarchy), so
// the hooks need no check of their own for that. A per-frame pass walks only the live components
// whose type overrides its hook (Scene::LiveWith): the others would do nothing in it.
void Engine::RunPendingStarts()
{
    // The live components not started yet, walked as the whole live list would be: the others
    // would do nothing in this pass.
    LiveComponents& pending = m_scene->PendingStarts();
    if (pending.Size() == 0)
        return;
    pending.ForEach([](Component* c) { Lifecycle::Start(*c); });
    // Taken out only now: erasing while walking would move the rest of the list at every start.
    pending.EraseIf([](Component* c) {
        if (!Lifecycle::IsStarted(*c))
            return false;
        c->m_startPending = false;
        return true;
    });
}

void Engine::RunFixedStep()
{
    m_scene->LiveWith(Component::kFixedUpdateHook).ForEach([](Component* c) { c->OnFixedUpdate(); });
    m_physics->Step(Clock::kFixedStep);
}

void Engine::RunFrame(float realSeconds)
{
    if (!m_scene)
        return;
    if (IsAsleep())
    {
        // Counted, so that script frames and trace frames keep in step, but nothing runs or moves.
        m_clock.BeginFrame(0.0f);
        Trace::Get().SetNow(m_clock.Frame(), m_clock.Time());
        return;
    }
    // The frame that settles the game for the background takes no time: nothing moves in it.
    bool settling = m_backgroundFramePending;
    m_backgroundFramePending = false;
    if (settling)
        realSeconds = 0.0f;
    m_inFrame = true;
    m_clock.BeginFrame(realSeconds);
    Trace::Get().SetNow(m_clock.Frame(), m_clock.Time());
    // What the scene left for later comes in the frame after its first one on the screen.
    if (m_scene->HasLaterParts() && m_services.render->FramesPresented() > m_presentedAtLoad)
        m_scene->BuildLaterParts();

    m_input->SetScreenOverlay(ScreenOverlay());
    m_input->Dispatch(*m_scene);
    if (settling)
        BackgroundAction::RunAll(*m_scene);
    // The hand-over point: what other threads (the ad SDK's) posted for the main thread runs
    // here, before any behaviour of this frame.
    m_services.device->DeliverEvents(realSeconds);
    RunPendingStarts();
    while (m_clock.ConsumeFixedStep())
        RunFixedStep();
    RunPendingStarts();
    m_scene->LiveWith(Component::kUpdateHook).ForEach([](Component* c) {
        if (Lifecycle::IsStarted(*c))
            c->OnUpdate();
    });
    m_scheduler.RunDue(m_clock.Time());
    m_scene->LiveWith(Component::kLateUpdateHook).ForEach([](Component* c) {
        if (Lifecycle::IsStarted(*c))
            c->OnLateUpdate();
    });
    m_scene->FlushDestroyed();
    m_inFrame = false;

    if (!m_pendingScene.empty())
    {
        std::string name;
        name.swap(m_pendingScene);
        DoLoadScene(name);
    }
    m_services.audio->Update(*m_scene);
    if (m_background)
        return;
    m_services.render->SetScreenOverlay(ScreenOverlay());
    m_services.render->Render(*m_scene);
}

IScreenOverlay* Engine::ScreenOverlay()
{
    IAdSdk* ads = m_services.device->ads.get();
    return ads ? ads->GetScreenOverlay() : nullptr;
}

void Engine::LoadScene(const std::string& name)
{
    if (m_inFrame)
        m_pendingScene = name;
    else
        DoLoadScene(name);
}

void Engine::DoLoadScene(const std::string& name)
{
    std::vector<std::unique_ptr<SceneObject>> kept;
    if (m_scene)
    {
        // A headless frame of the old scene not collected yet is collected whole, kept objects too.
        m_services.render->BeforeUnload(*m_scene);
        kept = m_scene->ReleasePersistent();
    }
    // Calls and routines of the old scene's objects go with it; the objects kept across the load
    // keep theirs.
    std::unordered_set<const SceneObject*> keep;
    for (auto& o : kept)
        keep.insert(o.get());
    m_scheduler.ClearExcept([&keep](Handle h) {
        Object* o = ObjectTable::Get().Resolve(h);
        if (auto* c = dynamic_cast<Component*>(o))
            return keep.count(c->GetSceneObject()) > 0;
        return keep.count(dynamic_cast<SceneObject*>(o)) > 0;
    });
    m_scene.reset();
    m_scene = std::make_unique<Scene>(name);
    m_scene->SetServices(m_sceneServices);
    for (auto& o : kept)
        m_scene->Adopt(std::move(o));
    m_services.prefs->RequestCheckpoint();
    m_presentedAtLoad = m_services.render->FramesPresented();
    Trace::Get().Event("scene", {{"name", name}});
    if (!m_sceneBuilder || !m_sceneBuilder(*m_scene, name))
        Log::Line("no scene named '" + name + "'");
}

void Engine::DontDestroyOnLoad(SceneObject* object)
{
    if (!object)
        return;
    while (object->transform.GetParent())
        object = object->transform.GetParent()->GetOwner();
    object->m_persistent = true;
}

SceneObject* Engine::Instantiate(const std::string& templateName, Vec3 position, float rotation)
{
    return Clone(templateName, [&](SceneObject& root) {
        root.transform.SetPosition(position);
        root.transform.SetRotation(rotation);
    });
}

SceneObject* Engine::Instantiate(const std::string& templateName)
{
    return Clone(templateName, [](SceneObject&) {});
}

SceneObject* Engine::Clone(const std::string& templateName, const std::function<void(SceneObject&)>& place)
{
    if (!m_scene || !m_templateBuilder)
        return nullptr;
    SceneObject* root = m_templateBuilder(*m_scene, templateName);
    if (!root)
    {
        Log::Line("no template named '" + templateName + "'");
        return nullptr;
    }
    place(*root);
    Vec3 at = root->transform.GetPosition();
    Trace::Get().Event("clone", {{"template", templateName}, {"x", at.x}, {"y", at.y}});
    Scene::Activate({root});
    return root;
}

} // namespace engine
