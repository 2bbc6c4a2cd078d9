#pragma once
#include <memory>

namespace engine
{

class Scene;

/// Plays the scene's sounds and music through a backend (SDL_mixer or headless).
class AudioSystem
{
public:
    virtual ~AudioSystem() = default;
    /// Per-frame upkeep: sources of switched-off objects stop, finished voices are freed.
    virtual void Update(Scene& scene) { (void)scene; }
    static std::unique_ptr<AudioSystem> CreateHeadless() { return std::make_unique<AudioSystem>(); }
};

} // namespace engine
