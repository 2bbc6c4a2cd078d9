#pragma once
#include <SDL.h>
#include <string>

namespace engine
{

/// An SVG sprite's text and the user-space box its root element shows (its viewBox, or 0 0 width
/// height). It rasterises with SDL_image at any pixel size, stretched to that size, and can
/// rasterise just a rectangle of that image, so that one big sprite can be split into bands that
/// worker threads rasterise at the same time. Rasterising is safe from several threads at once.
class SvgImage
{
public:
    SvgImage() = default;
    /// Reads the root element of `text`; a document whose box cannot be read still rasterises,
    /// but only whole (CanSplit() is false).
    explicit SvgImage(std::string text);

    /// Whether parts of the image can be rasterised on their own.
    bool CanSplit() const { return m_rootEnd > 0; }
    bool Empty() const { return m_text.empty(); }

    /// The image stretched over `w` x `h` pixels (w, h >= 1), as a new surface that the caller
    /// frees; nullptr when SDL_image fails.
    SDL_Surface* Rasterise(int w, int h) const;
    /// The pixels `part` of the image stretched over `w` x `h` pixels, as a new `part.w` x
    /// `part.h` surface in SDL_PIXELFORMAT_ABGR8888 that the caller frees; nullptr when SDL_image
    /// fails or the image cannot be split. Parts of one image line up pixel for pixel.
    SDL_Surface* RasterisePart(int w, int h, SDL_Rect part) const;
    /// The image as an element to nest in another SVG document: stretched over `place` of the
    /// outer document's user space and clipped to it, its ids (and what refers to them) given
    /// `idPrefix` so that images nested side by side keep their own. Empty when the image cannot be
    /// split (its box is unknown).
    std::string Nested(SDL_Rect place, const std::string& idPrefix) const;

private:
    std::string m_text;
    size_t m_rootBegin = 0;       ///< offset of "<svg"
    size_t m_rootEnd = 0;         ///< offset just past the root tag's '>' (0: not splittable)
    std::string m_keptAttributes; ///< the root's attributes other than its size and box
    double m_boxX = 0.0, m_boxY = 0.0, m_boxW = 0.0, m_boxH = 0.0;
};

} // namespace engine
