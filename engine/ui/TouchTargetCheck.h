#pragma once

namespace engine
{

/// The smallest side of a button a finger can be trusted to hit, in design pixels (720p).
constexpr float kSmallestTouchTarget = 48.0f;

/// Adds the content rule "touch targets": every Button is at least kSmallestTouchTarget on each
/// side (its size times its object's own scale; a page scaled down while it is off screen counts
/// at full size).
void AddTouchTargetCheck();

} // namespace engine
