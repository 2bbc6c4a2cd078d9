#pragma once
#include <functional>

namespace app
{

/// Hands the game's frames to the browser (web builds only): `step` runs once per animation frame,
/// so the browser paces them by its display and nothing here waits, until it returns false; then
/// `end` runs once. Never returns: what the frames use must live on the heap.
[[noreturn]] void RunInBrowser(std::function<bool()> step, std::function<void()> end);

} // namespace app
