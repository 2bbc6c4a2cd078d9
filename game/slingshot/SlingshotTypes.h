#pragma once

namespace game
{

/// Registers the slingshot's behaviours (launcher, trajectory preview, predictor) with their
/// content fields and operations.
void RegisterSlingshotTypes();

} // namespace game
