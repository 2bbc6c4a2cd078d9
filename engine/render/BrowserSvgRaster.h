#pragma once
#include <SDL.h>
#include <string>

namespace engine
{

/// The browser's own SVG rasteriser, which a web page reaches from its script: an image made from
/// the document's text, drawn onto a canvas. It is native code, several times faster than SDL_image's
/// rasteriser compiled to WebAssembly, but it answers only after the page has handed control back to
/// the browser (the image loads asynchronously), so a caller starts a raster and polls for it in a
/// later frame. Only a web build has it (`kAvailable`); elsewhere Start fails.
namespace BrowserSvgRaster
{
#ifdef __EMSCRIPTEN__
inline constexpr bool kAvailable = true;
#else
inline constexpr bool kAvailable = false;
#endif

enum class State
{
    Working,
    Done,
    Failed,
};

/// Starts rasterising the SVG `document` over `width` x `height` pixels; a handle, or -1.
int Start(const std::string& document, int width, int height);
State Poll(int handle);
/// Copies a finished raster into `dest` (width * height * 4 bytes, rows of RGBA as
/// SDL_PIXELFORMAT_ABGR8888 has them, not premultiplied); false when there is none. One copy of the
/// whole: the browser's read-back costs per call.
bool Copy(int handle, void* dest);
/// Lets the raster go (its pixels, or the load still under way).
void Drop(int handle);
} // namespace BrowserSvgRaster

} // namespace engine
