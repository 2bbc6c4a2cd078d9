#pragma once
#include "engine/render/SvgImage.h"
#include <SDL.h>
#include <string>
#include <vector>

namespace engine
{

/// Many SVG images at their raster sizes laid out side by side in one SVG document, so that a
/// rasteriser that pays a lot per document (a browser makes a page for each image) draws them all
/// at once: each image's pixels are then its rectangle of the whole. Images that cannot be split
/// (SvgImage::CanSplit) cannot be nested and are left out.
struct SvgAtlas
{
    struct Entry
    {
        const SvgImage* image = nullptr;
        int w = 0, h = 0;
    };
    /// Lays `entries` out in rows (tallest first) no wider than `width` or the widest entry,
    /// whichever is wider. Rows as wide as the widest entry (a background) leave least empty.
    static SvgAtlas Make(const std::vector<Entry>& entries, int width = 0);

    int width = 0, height = 0;
    /// Where each entry's pixels are, in the order given; w = 0 for one left out.
    std::vector<SDL_Rect> places;
    /// The document: `width` x `height` pixels of user space, each entry stretched over its place.
    std::string document;
};

} // namespace engine
