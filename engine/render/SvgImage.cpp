#include "engine/render/SvgImage.h"
#include "engine/core/Decimal.h"
#include <SDL_image.h>
#include <cstring>
#include <string_view>

namespace engine
{

namespace
{

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

/// Offset of the root element's '<', skipping the XML declaration, comments and the doctype;
/// npos when there is none.
size_t FindRootElement(const std::string& text)
{
    size_t at = 0;
    while ((at = text.find('<', at)) != std::string::npos)
    {
        std::string_view rest(text.data() + at, text.size() - at);
        const char* close = rest.starts_with("<!--") ? "-->"
                            : rest.starts_with("<?") ? "?>"
                            : rest.starts_with("<!") ? ">"
                                                     : nullptr;
        if (!close)
            return at;
        size_t end = text.find(close, at + 2);
        if (end == std::string::npos)
            return std::string::npos;
        at = end + std::strlen(close);
    }
    return std::string::npos;
}

/// Parses a number at the start of `s` (after blanks and commas), moving `s` past it.
bool ReadNumber(std::string_view& s, double& out)
{
    while (!s.empty() && (IsSpace(s.front()) || s.front() == ','))
        s.remove_prefix(1);
    return ReadDecimal(s, out);
}

/// A length in user units ("120" or "120px"); other units cannot map onto pixels here.
bool ReadLength(std::string_view s, double& out)
{
    if (!ReadNumber(s, out) || !(out > 0.0))
        return false;
    return s.empty() || s == "px";
}

void AppendNumber(std::string& out, double v)
{
    // Shortest round-trip form, independent of the C locale's decimal point.
    out += DecimalText(v);
}

SDL_Surface* LoadSized(const std::string& text, int w, int h)
{
    // SDL_image 2.6 does not free what its SVG parser made of a text it then refuses as empty; a
    // text without a whole <svg> start tag is one, and is refused here.
    size_t root = text.find("<svg");
    if (root == std::string::npos || text.find('>', root) == std::string::npos)
    {
        SDL_SetError("no <svg> start tag");
        return nullptr;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()));
    SDL_Surface* surface = rw ? IMG_LoadSizedSVG_RW(rw, w, h) : nullptr;
    if (rw)
        SDL_RWclose(rw);
    if (!surface || surface->format->format == SDL_PIXELFORMAT_ABGR8888)
        return surface;
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(surface);
    return converted;
}

/// `body` with `prefix` put before every id it names and every local reference to one
/// (`url(#...)`, `href="#..."`).
std::string PrefixIds(std::string_view body, const std::string& prefix)
{
    std::string out;
    out.reserve(body.size() + 64);
    for (size_t i = 0; i < body.size();)
    {
        std::string_view rest = body.substr(i);
        size_t mark = 0;
        if (rest.starts_with("url(#"))
            mark = 5;
        else if (rest.starts_with("href=\"#") || rest.starts_with("href='#"))
            mark = 7;
        else if ((rest.starts_with("id=\"") || rest.starts_with("id='")) && i > 0 && IsSpace(body[i - 1]))
            mark = 4;
        if (mark == 0)
        {
            out += body[i++];
            continue;
        }
        out.append(rest.substr(0, mark)).append(prefix);
        i += mark;
    }
    return out;
}

} // namespace

SvgImage::SvgImage(std::string text) : m_text(std::move(text))
{
    size_t root = FindRootElement(m_text);
    if (root == std::string::npos || m_text.compare(root, 4, "<svg") != 0 || root + 4 >= m_text.size() ||
        !IsSpace(m_text[root + 4]))
        return;
    // Walk the root's attributes: keep all but the size and box, which each raster sets anew.
    std::string_view tag(m_text.data() + root + 4, m_text.size() - root - 4);
    std::string kept;
    std::string_view viewBox, width, height;
    size_t i = 0;
    for (;;)
    {
        while (i < tag.size() && IsSpace(tag[i]))
            ++i;
        if (i >= tag.size() || tag[i] == '/')
            return; // unterminated or self-closing: nothing worth splitting
        if (tag[i] == '>')
            break;
        size_t eq = tag.find('=', i);
        if (eq == std::string_view::npos || eq + 1 >= tag.size())
            return;
        std::string_view name = tag.substr(i, eq - i);
        while (!name.empty() && IsSpace(name.back()))
            name.remove_suffix(1);
        size_t open = eq + 1;
        while (open < tag.size() && IsSpace(tag[open]))
            ++open;
        if (open >= tag.size() || (tag[open] != '"' && tag[open] != '\''))
            return;
        size_t close = tag.find(tag[open], open + 1);
        if (close == std::string_view::npos)
            return;
        std::string_view value = tag.substr(open + 1, close - open - 1);
        if (name == "viewBox")
            viewBox = value;
        else if (name == "width")
            width = value;
        else if (name == "height")
            height = value;
        else if (name != "preserveAspectRatio")
            kept.append(" ").append(tag.substr(i, close + 1 - i));
        i = close + 1;
    }
    bool box = false;
    if (!viewBox.empty())
        box = ReadNumber(viewBox, m_boxX) && ReadNumber(viewBox, m_boxY) && ReadNumber(viewBox, m_boxW) &&
              ReadNumber(viewBox, m_boxH) && m_boxW > 0.0 && m_boxH > 0.0;
    else
        box = ReadLength(width, m_boxW) && ReadLength(height, m_boxH);
    if (!box)
        return;
    m_rootBegin = root;
    m_rootEnd = root + 4 + i + 1;
    m_keptAttributes = std::move(kept);
}

SDL_Surface* SvgImage::Rasterise(int w, int h) const
{
    if (CanSplit())
        return RasterisePart(w, h, {0, 0, w, h});
    return m_text.empty() ? nullptr : LoadSized(m_text, w, h);
}

SDL_Surface* SvgImage::RasterisePart(int w, int h, SDL_Rect part) const
{
    if (!CanSplit() || w < 1 || h < 1 || part.w < 1 || part.h < 1)
        return nullptr;
    // The part's own box in user units, drawn over exactly its pixels: stretched, not fitted.
    double unitsX = m_boxW / w, unitsY = m_boxH / h;
    std::string doc;
    doc.reserve(m_text.size() + 160);
    doc.append(m_text, 0, m_rootBegin).append("<svg").append(m_keptAttributes);
    doc.append(" width=\"").append(std::to_string(part.w)).append("\" height=\"");
    doc.append(std::to_string(part.h)).append("\" viewBox=\"");
    AppendNumber(doc, m_boxX + part.x * unitsX);
    doc.append(" ");
    AppendNumber(doc, m_boxY + part.y * unitsY);
    doc.append(" ");
    AppendNumber(doc, part.w * unitsX);
    doc.append(" ");
    AppendNumber(doc, part.h * unitsY);
    doc.append("\" preserveAspectRatio=\"none\">").append(m_text, m_rootEnd);
    SDL_Surface* surface = LoadSized(doc, part.w, part.h);
    if (surface && (surface->w != part.w || surface->h != part.h))
    {
        SDL_SetError("SVG rasterised at %dx%d instead of %dx%d", surface->w, surface->h, part.w, part.h);
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return surface;
}

std::string SvgImage::Nested(SDL_Rect place, const std::string& idPrefix) const
{
    if (!CanSplit())
        return {};
    std::string out = "<svg x=\"" + std::to_string(place.x) + "\" y=\"" + std::to_string(place.y) + "\" width=\"" +
                      std::to_string(place.w) + "\" height=\"" + std::to_string(place.h) + "\" viewBox=\"";
    AppendNumber(out, m_boxX);
    out += " ";
    AppendNumber(out, m_boxY);
    out += " ";
    AppendNumber(out, m_boxW);
    out += " ";
    AppendNumber(out, m_boxH);
    out.append("\" preserveAspectRatio=\"none\" overflow=\"hidden\"").append(m_keptAttributes).append(">");
    // The root's own end tag closes the nested element; what follows it is only blanks or comments.
    out += PrefixIds(std::string_view(m_text).substr(m_rootEnd), idPrefix);
    return out;
}

} // namespace engine
