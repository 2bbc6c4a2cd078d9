#pragma once

namespace engine
{

// The services live in the layers above the object model; a scene only hands them on.
class Clock;
class ISceneScheduling;
class ISceneHost;
class PhysicsWorld;
class RenderSystem;
class AudioSystem;
class InputSystem;
class IPrefStore;
class Device;

/// What a scene gives its objects and behaviours. The engine that owns the scene wires in its
/// own; a scene made by a test or a content check has only what that gave it (null: none).
struct SceneServices
{
    Clock* clock = nullptr;
    ISceneScheduling* scheduling = nullptr;
    ISceneHost* host = nullptr;
    PhysicsWorld* physics = nullptr;
    RenderSystem* render = nullptr;
    AudioSystem* audio = nullptr;
    InputSystem* input = nullptr;
    IPrefStore* prefs = nullptr;
    Device* device = nullptr;
};

/// Ends the run with a line naming the service a scene was asked for and was not given: a fault
/// of whoever made the scene, not something to go on from.
[[noreturn]] void MissingSceneService(const char* service);

} // namespace engine
