#pragma once

namespace engine
{

/// Registers every component type of the engine (physics, render, audio, UI, input, AppQuit) by name,
/// and the engine's own content rules (touch targets, keys).
void RegisterEngineTypes();

} // namespace engine
