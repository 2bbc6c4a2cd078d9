#pragma once

namespace engine
{

/// Registers the UI component types by name with their content fields and operations:
/// Canvas, ScreenAnchor, ActiveToggle, Text, Image, Button, PointerEvents, Scrollbar.
void RegisterUiTypes();

} // namespace engine
