#pragma once

namespace engine
{

/// Registers the render components by name with their content fields and operations:
/// Camera, SpriteRenderer, LineRenderer, TrailRenderer.
void RegisterRenderTypes();

} // namespace engine
