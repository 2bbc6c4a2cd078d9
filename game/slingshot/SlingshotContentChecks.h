#pragma once

namespace game
{

/// Adds the slingshot's rules to the content checker: what a ball's launcher and the trajectory
/// preview need of the objects they sit on.
void AddSlingshotChecks();

} // namespace game
