/*
 * Binds the UI classes to the names that content uses for them, their fields and their operations.
 * Types that are widgets go through RegisterWidget, which has already added `size` and
 * `raycastTarget` when it returns the builder; the others register directly and list all they
 * expose. The strings are the link to content, so renaming a C++ member is harmless while renaming
 * a string breaks the content that uses it.
 */
#include "engine/ui/UiTypes.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/ActiveToggle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Notice.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/ScreenAnchor.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "engine/ui/WidgetRegistration.h"

namespace engine
{

void RegisterUiTypes()
{
    // Not registered as a widget, so content gets no `size` or `raycastTarget` for a Canvas.
    TypeRegistry::Get().Register<Canvas>("Canvas").Field("sortingOrder", &Canvas::sortingOrder);
    TypeRegistry::Get().Register<ScreenAnchor>("ScreenAnchor").Field("anchor", &ScreenAnchor::anchor);
    // Has operations and no fields: there is nothing to set on it by this route, just something to
    // call.
    TypeRegistry::Get()
        .Register<ActiveToggle>("ActiveToggle")
        .Op("Show", &ActiveToggle::Show)
        .Op("Hide", &ActiveToggle::Hide)
        .Op("Toggle", &ActiveToggle::Toggle);
    TypeRegistry::Get()
        .Register<Notice>("Notice")
        .Field("seconds", &Notice::seconds)
        .Op("Show", &Notice::Show)
        .Op("Hide", &Notice::Hide);
    // `alignment` is an enum, read through the FieldTraits specialisation declared beside Text.
    // The SetText operation goes through the method, so a change made by it is traced, unlike one
    // written straight to the `text` member.
    RegisterWidget<Text>("Text")
        .Field("text", &Text::text)
        .Field("fontSize", &Text::fontSize)
        .Field("color", &Text::color)
        .Field("alignment", &Text::alignment)
        .Field("outlineWidth", &Text::outlineWidth)
        .Field("outlineColor", &Text::outlineColor)
        .Op("SetText", &Text::SetText);
    // Asset takes an extra argument, the asset kind "sprite", which the plain fields do not need.
    RegisterWidget<Image>("Image")
        .Asset("sprite", &Image::sprite, "sprite")
        .Field("color", &Image::color)
        .Field("fillAmount", &Image::fillAmount)
        .Op("SetSprite", &Image::SetSprite)
        .Op("SetFillAmount", &Image::SetFillAmount);
    // `onClick` holds bindings that name a component, an operation and a target, so operation
    // names registered here can be the ones such a binding calls.
    RegisterWidget<Button>("Button")
        .Field("interactable", &Button::interactable)
        .Field("onClick", &Button::onClick)
        .Field("pressedColor", &Button::pressedColor)
        .Field("disabledColor", &Button::disabledColor)
        .Op("Click", &Button::Click)
        .Op("SetInteractable", &Button::SetInteractable);
    RegisterWidget<PointerEvents>("PointerEvents")
        .Field("onPointerDown", &PointerEvents::onPointerDown)
        .Field("onPointerUp", &PointerEvents::onPointerUp)
        .Field("onPointerCancel", &PointerEvents::onPointerCancel);
    // `handleSprite` uses the same asset kind as the sprite of Image.
    RegisterWidget<Scrollbar>("Scrollbar")
        .Field("value", &Scrollbar::value)
        .Field("handleSize", &Scrollbar::handleSize)
        .Field("direction", &Scrollbar::direction)
        .Field("handleColor", &Scrollbar::handleColor)
        .Asset("handleSprite", &Scrollbar::handleSprite, "sprite")
        .Field("onValueChanged", &Scrollbar::onValueChanged)
        .Op("SetValue", &Scrollbar::SetValue);
}

} // namespace engine
