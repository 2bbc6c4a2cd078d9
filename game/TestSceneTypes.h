#pragma once

namespace game
{

/// Registers the sandbox scene's types (the spring-ball and the level loader) with their
/// content fields and operations.
void RegisterTestSceneTypes();

} // namespace game
