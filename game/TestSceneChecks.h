#pragma once

namespace game
{

/// Adds the content rules of the sandbox scene's types (the spring-ball and the level loader).
void AddTestSceneChecks();

} // namespace game
