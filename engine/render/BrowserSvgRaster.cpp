#include "engine/render/BrowserSvgRaster.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// The page's side: each raster is an entry of Module.toppleSvgRasters, its state and, once drawn,
// the canvas' 2D context that the pixels are read from (a canvas read back, never shown, so kept
// in memory where reading is cheap). The EM_JS bodies become one line: no // comments in them. A
// raster dropped while its image loads is left alone when the image comes.
// clang-format off
EM_JS(int, topple_svg_raster_start, (const char* text, int length, int width, int height), {
  var rasters = Module.toppleSvgRasters || (Module.toppleSvgRasters = []);
  var handle = rasters.length;
  var raster = { state: 0, context: null };
  rasters.push(raster);
  var url = "data:image/svg+xml;charset=utf-8," + encodeURIComponent(UTF8ToString(text, length));
  var image = new Image();
  image.onload = function () {
    if (rasters[handle] !== raster) return;
    try {
      var canvas = typeof OffscreenCanvas !== "undefined" ? new OffscreenCanvas(width, height)
                                                           : document.createElement("canvas");
      canvas.width = width;
      canvas.height = height;
      var context = canvas.getContext("2d", { willReadFrequently: true });
      context.drawImage(image, 0, 0, width, height);
      raster.context = context;
      raster.state = 1;
    } catch (e) {
      raster.state = 2;
    }
  };
  image.onerror = function () { raster.state = 2; };
  image.src = url;
  return handle;
});

EM_JS(int, topple_svg_raster_state, (int handle), {
  var raster = (Module.toppleSvgRasters || [])[handle];
  return raster ? raster.state : 2;
});

EM_JS(int, topple_svg_raster_copy, (int handle, void* dest), {
  var raster = (Module.toppleSvgRasters || [])[handle];
  if (!raster || !raster.context) return 0;
  try {
    var canvas = raster.context.canvas;
    HEAPU8.set(raster.context.getImageData(0, 0, canvas.width, canvas.height).data, dest);
    return 1;
  } catch (e) {
    return 0;
  }
});

EM_JS(void, topple_svg_raster_drop, (int handle), {
  var rasters = Module.toppleSvgRasters || [];
  if (handle >= 0 && handle < rasters.length) rasters[handle] = null;
});
// clang-format on

namespace engine::BrowserSvgRaster
{

int Start(const std::string& document, int width, int height)
{
    if (document.empty() || width < 1 || height < 1)
        return -1;
    return topple_svg_raster_start(document.data(), static_cast<int>(document.size()), width, height);
}

State Poll(int handle)
{
    switch (topple_svg_raster_state(handle))
    {
    case 0:
        return State::Working;
    case 1:
        return State::Done;
    default:
        return State::Failed;
    }
}

bool Copy(int handle, void* dest)
{
    return topple_svg_raster_copy(handle, dest) != 0;
}

void Drop(int handle)
{
    topple_svg_raster_drop(handle);
}

} // namespace engine::BrowserSvgRaster

#else

namespace engine::BrowserSvgRaster
{

int Start(const std::string&, int, int)
{
    return -1;
}

State Poll(int)
{
    return State::Failed;
}

bool Copy(int, void*)
{
    return false;
}

void Drop(int) {}

} // namespace engine::BrowserSvgRaster

#endif
