#pragma once

namespace engine
{

/// Adds the content rule "keys": the button of every BackAction and BackgroundAction lies under a
/// Canvas (elsewhere no tap reaches it, so Back or the app leaving would never press it), and a
/// BackgroundAction has something to do.
void AddInputContentChecks();

} // namespace engine
