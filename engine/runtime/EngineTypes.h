#pragma once

namespace engine
{

/// Registers every component type of the engine (physics, render, audio, UI, input, AppQuit) by name.
void RegisterEngineTypes();

} // namespace engine
