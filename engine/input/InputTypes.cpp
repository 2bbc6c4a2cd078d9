/*
 * Makes the input components known to the type registry, binding text names to their members and
 * to the operations that can be called by name. The private state that ScrollRect keeps between
 * frames is not among them.
 */
#include "engine/input/InputTypes.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/BackAction.h"
#include "engine/input/BackgroundAction.h"
#include "engine/input/ScrollRect.h"
#include "engine/ui/WidgetRegistration.h"

namespace engine
{

void RegisterInputTypes()
{
    TypeRegistry& r = TypeRegistry::Get();
    // The strings are separate from the C++ names, so renaming a member leaves the registered name
    // as it was.
    r.Register<BackAction>("BackAction")
        .Field("button", &BackAction::button)
        .Field("onBack", &BackAction::onBack)
        .Field("priority", &BackAction::priority)
        .Op("Run", &BackAction::Run);
    r.Register<BackgroundAction>("BackgroundAction")
        .Field("button", &BackgroundAction::button)
        .Field("onBackground", &BackgroundAction::onBackground)
        .Op("Run", &BackgroundAction::Run);
    // ScrollRect is a Widget, so it goes through RegisterWidget instead of the plain Register.
    RegisterWidget<ScrollRect>("ScrollRect")
        .Field("content", &ScrollRect::content)
        .Field("horizontalScrollbar", &ScrollRect::horizontalScrollbar)
        .Field("travel", &ScrollRect::travel)
        .Field("dragThreshold", &ScrollRect::dragThreshold);
}

} // namespace engine
