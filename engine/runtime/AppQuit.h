#pragma once
#include "engine/core/Component.h"

namespace engine
{

/// Lets content end the app: a control's `Quit` asks the platform loop to end the run after this
/// frame (Engine::RequestQuit), with the store checkpointed.
class AppQuit : public Component
{
public:
    /// Asks the engine that runs its scene to quit.
    void Quit();
};

} // namespace engine
