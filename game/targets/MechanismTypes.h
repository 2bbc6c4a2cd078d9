#pragma once

namespace game
{

/// Registers the explosives, mechanisms and moving scenery (TNT and its blast, lids, chain
/// holders, crates, swinging, circling and balloon movers, coin spin, scrolling layers) with their
/// content fields and operations.
void RegisterMechanismTypes();

/// Adds the content rules these rely on: a TNT's blast and effect, a hinge on every link of a chain
/// holder, a crate's broken form and cracked look, a balloon's load, a non-zero turn time.
void AddMechanismContentChecks();

} // namespace game
