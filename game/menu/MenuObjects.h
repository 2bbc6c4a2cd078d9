#pragma once
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include <string>

namespace game::menu_objects
{

/// Switches the referenced object on or off; nothing when the reference names none.
inline void Switch(const engine::Ref<engine::SceneObject>& ref, bool on)
{
    if (engine::SceneObject* o = ref.Get())
        o->SetActive(on);
}

/// Shows `value` on the referenced text; nothing when the reference names none.
inline void Show(const engine::Ref<engine::Text>& text, const std::string& value)
{
    if (engine::Text* t = text.Get())
        t->SetText(value);
}

} // namespace game::menu_objects
