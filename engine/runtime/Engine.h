#pragma once
#include "engine/core/Math.h"
#include "engine/core/SceneHost.h"
#include "engine/core/SceneServices.h"
#include "engine/time/Clock.h"
#include "engine/time/ClockedScheduling.h"
#include "engine/time/Scheduler.h"
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace engine
{


// The systems are declared in SceneServices.h; this header needs no more of them.
class IScreenOverlay;
class Scene;
class SceneObject;

/// Builds the scene of a name into `scene` (the content loader); false if there is none.
using SceneBuilder = std::function<bool(Scene& scene, const std::string& name)>;
/// Builds a clone of the template of a name into `scene`; returns its root (inactive hooks not yet run).
using TemplateBuilder = std::function<SceneObject*(Scene& scene, const std::string& name)>;
/// Whether a scene of a name could be built, without building it.
using SceneProbe = std::function<bool(const std::string& name)>;

/// The services an engine runs on; headless or real ones are chosen by whoever makes the engine.
struct EngineServices
{
    // Made and dropped where the systems are whole (Engine.cpp), so this header names them only.
    EngineServices();
    ~EngineServices();
    EngineServices(EngineServices&&) noexcept;
    EngineServices& operator=(EngineServices&&) noexcept;
    std::unique_ptr<RenderSystem> render;
    std::unique_ptr<AudioSystem> audio;
    std::unique_ptr<IPrefStore> prefs;
    std::unique_ptr<Device> device;
};

/// The running engine: the frame loop, the owner of the scene, and the one that wires into each
/// scene it makes the services its objects use (the clock, the scheduler, physics, rendering,
/// audio, input, the preference store, the device, and itself as the scene's host).
class Engine : public ISceneHost
{
public:
    explicit Engine(EngineServices services);
    ~Engine() override;
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    /// Runs one frame that took `realSeconds` of wall (or simulated) time. Order: pointer events
    /// (and Back), the BackgroundActions in the frame after EnterBackground, the device's events (what other threads, the ad SDK's, handed to the main thread), pending
    /// OnStart, fixed physics steps (OnFixedUpdate, Box2D step, contact and trigger handlers),
    /// pending OnStart, OnUpdate, due scheduled calls and routine waits, OnLateUpdate, deferred
    /// destroys, a pending scene load, audio upkeep, drawing.
    void RunFrame(float realSeconds);
    /// One fixed step of the frame loop: OnFixedUpdate of every active component, then the physics
    /// step with its contact and trigger handlers. RunFrame runs as many as the scaled time allows.
    void RunFixedStep();

    /// Replaces the current scene at the end of this frame (at once when no frame is running).
    void LoadScene(const std::string& name) override;
    Scene& GetScene() { return *m_scene; }
    bool HasScene() const { return m_scene != nullptr; }
    /// Keeps the root object across scene loads.
    void DontDestroyOnLoad(SceneObject* object) override;
    /// Clones the named template into the scene at a world position and rotation (degrees);
    /// its hooks run before this returns. nullptr (and a log line) when there is no such template.
    SceneObject* Instantiate(const std::string& templateName, Vec3 position, float rotation) override;
    /// Clones the named template into the scene where its root stands in the template (its own
    /// position and rotation), without a parent; as the other Instantiate otherwise.
    SceneObject* Instantiate(const std::string& templateName) override;

    void SetSceneBuilder(SceneBuilder b) { m_sceneBuilder = std::move(b); }
    void SetTemplateBuilder(TemplateBuilder b) { m_templateBuilder = std::move(b); }
    void SetSceneProbe(SceneProbe p) { m_sceneProbe = std::move(p); }
    /// Whether LoadScene would find a scene of this name: the probe's answer, or without a probe
    /// whether there is a scene builder at all.
    bool HasSceneNamed(const std::string& name) const override
    {
        return m_sceneProbe ? m_sceneProbe(name) : static_cast<bool>(m_sceneBuilder);
    }

    Clock& GetClock() { return m_clock; }
    Scheduler& GetScheduler() { return m_scheduler; }
    /// What a scene of this engine is given (a scene a test makes beside the engine may take it).
    const SceneServices& GetSceneServices() const { return m_sceneServices; }
    PhysicsWorld& GetPhysics() { return *m_physics; }
    RenderSystem& GetRender() { return *m_services.render; }
    AudioSystem& GetAudio() { return *m_services.audio; }
    InputSystem& GetInput() { return *m_input; }
    IPrefStore& GetPrefs() { return *m_services.prefs; }
    Device& GetDevice() { return *m_services.device; }
    /// True while RunFrame walks the scene.
    bool InFrame() const { return m_inFrame; }

    // The app's life (EngineLifecycle.cpp); the platform loop or a script calls these between frames.
    /// The app left the screen: all audio pauses, the store is checkpointed, and the next frame is a
    /// zero-length one that ends the press in progress without its release and runs the scene's
    /// BackgroundActions (a level in play opens its pause panel), drawing nothing. After it frames
    /// only count (the clock's frame number goes on, nothing runs, moves or is drawn) until
    /// EnterForeground. Called again while away: nothing.
    void EnterBackground();
    /// The app is on screen again: audio resumes and frames run and draw again; what the game showed
    /// (its pause panel) stays for the player. Nothing while on screen.
    void EnterForeground();
    /// The player is cut off from the game without it leaving the screen (the screen turned
    /// portrait and shows the hint to turn it): the next frame is the zero-length one that ends the
    /// press in progress and runs the BackgroundActions, as on leaving; audio and drawing go on.
    void Interrupt();
    /// The system is short of memory or about to end the app: the store is checkpointed.
    void OnLowMemory();
    /// Whether the app is away from the screen.
    bool IsInBackground() const { return m_background; }
    /// Whether frames are on hold (away, the background frame done): a window loop waits for events.
    bool IsAsleep() const { return m_background && !m_backgroundFramePending; }
    /// Asks the platform loop to end the run after this frame; it checkpoints the store and exits 0.
    void RequestQuit() override;
    bool IsQuitRequested() const { return m_quitRequested; }

private:
    void DoLoadScene(const std::string& name);
    /// Builds the template, lets `place` put its root, traces the clone and runs its hooks.
    SceneObject* Clone(const std::string& templateName, const std::function<void(SceneObject&)>& place);
    /// The ad SDK's own full-screen layer, or nullptr.
    IScreenOverlay* ScreenOverlay();
    void RunPendingStarts();
    EngineServices m_services;
    std::unique_ptr<PhysicsWorld> m_physics;
    std::unique_ptr<InputSystem> m_input;
    Clock m_clock;
    Scheduler m_scheduler;
    ClockedScheduling m_scheduling{m_scheduler, m_clock};
    SceneServices m_sceneServices; ///< what every scene made here is given
    std::unique_ptr<Scene> m_scene;
    std::string m_pendingScene;
    uint64_t m_presentedAtLoad = 0; ///< the renderer's presented frames when the scene was loaded
    SceneBuilder m_sceneBuilder;
    TemplateBuilder m_templateBuilder;
    SceneProbe m_sceneProbe;
    bool m_inFrame = false;
    bool m_background = false;
    bool m_backgroundFramePending = false; ///< the zero-length frame after EnterBackground is due
    bool m_quitRequested = false;
};

} // namespace engine
