#include "engine/runtime/EngineTypes.h"
#include "engine/audio/AudioTypes.h"
#include "engine/content/TouchTargetCheck.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/UiTypes.h"

namespace engine
{

void RegisterEngineTypes()
{
    RegisterPhysicsTypes();
    RegisterRenderTypes();
    RegisterAudioTypes();
    RegisterUiTypes();
    AddTouchTargetCheck();
}

} // namespace engine
