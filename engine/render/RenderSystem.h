#pragma once
#include <memory>
#include <string>

namespace engine
{

class Scene;

/// Draws the scene each frame: the main camera's view of every sprite, line strip and trail in
/// draw order, then the UI canvases. Headless: draws nothing.
class RenderSystem
{
public:
    virtual ~RenderSystem() = default;
    virtual void Render(Scene& scene) { (void)scene; }
    /// Saves the last presented frame as PNG; false when there is none (headless).
    virtual bool SaveScreenshot(const std::string& path) { (void)path; return false; }
    static std::unique_ptr<RenderSystem> CreateHeadless() { return std::make_unique<RenderSystem>(); }
};

} // namespace engine
