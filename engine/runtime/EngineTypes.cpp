/*
 * One call runs the modules' own registration functions in a fixed order, with the content checks
 * added along the way, and ends by entering one type in the shared registry itself.
 */
#include "engine/runtime/EngineTypes.h"
#include "engine/audio/AudioTypes.h"
#include "engine/ui/TouchTargetCheck.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/InputContentChecks.h"
#include "engine/input/InputTypes.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/RenderTypes.h"
#include "engine/runtime/AppQuit.h"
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
    RegisterInputTypes();
    AddInputContentChecks();
    // Registered directly, not through a module function; the string "Quit" is the name its member
    // function is bound to.
    TypeRegistry::Get().Register<AppQuit>("AppQuit").Op("Quit", &AppQuit::Quit);
}

} // namespace engine
