#pragma once

namespace engine
{

/// Registers the input system's component types (BackAction, BackgroundAction, ScrollRect) by name.
void RegisterInputTypes();

} // namespace engine
