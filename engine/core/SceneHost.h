#pragma once
#include "engine/core/Math.h"
#include <string>

namespace engine
{

class SceneObject;

/// What a scene's objects ask of whoever owns the scenes (the engine): another scene, clones of
/// templates, objects kept across loads, the end of the run.
class ISceneHost
{
public:
    virtual ~ISceneHost() = default;
    /// Replaces the current scene at the end of this frame (at once when no frame is running).
    virtual void LoadScene(const std::string& name) = 0;
    /// Whether LoadScene would find a scene of this name.
    virtual bool HasSceneNamed(const std::string& name) const = 0;
    /// Clones the named template into the scene at a world position and rotation (degrees); its
    /// hooks run before this returns. nullptr (and a log line) when there is no such template.
    virtual SceneObject* Instantiate(const std::string& templateName, Vec3 position, float rotation) = 0;
    /// Clones the named template where its root stands in the template, without a parent.
    virtual SceneObject* Instantiate(const std::string& templateName) = 0;
    /// Keeps the object's root across scene loads.
    virtual void DontDestroyOnLoad(SceneObject* object) = 0;
    /// Asks the platform loop to end the run after this frame.
    virtual void RequestQuit() = 0;
};

} // namespace engine
