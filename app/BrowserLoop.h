#pragma once
#include <functional>

namespace app
{

/// Hands the game's frames to the browser (web builds only): `step` runs once per animation frame,
/// so the browser paces them by its display and nothing here waits, until it returns false; then
/// `end` runs once. While `still` says frame after frame that nothing changed (a menu at rest),
/// the frames come from a 30 a second timer instead, so a resting game costs the phone less than a
/// page that only asks for animation frames; the first frame that changes anything brings the
/// animation frames back. `presented` says whether a frame has reached the screen yet: the page's
/// loading screen stays until then. Never returns: what the frames use must live on the heap.
[[noreturn]] void RunInBrowser(std::function<bool()> step, std::function<bool()> still,
                               std::function<bool()> presented, std::function<void()> end);

} // namespace app
