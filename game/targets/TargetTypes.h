#pragma once

namespace game
{

/// Registers the targets' behaviours (ball contact rules, bottle counters, breakables) with their
/// content fields and operations.
void RegisterTargetTypes();

/// Adds the content rules the targets rely on: broken forms, coin sprites, sound lists, shards.
void AddTargetContentChecks();

} // namespace game
