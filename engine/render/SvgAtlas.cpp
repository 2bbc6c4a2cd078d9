/*
 * Packs images into shelves, then writes one SVG text that nests each image at its place. Indices
 * into the input tie the two steps together: `order` holds the usable ones by falling height,
 * while `places` keeps the input order.
 */
#include "engine/render/SvgAtlas.h"
#include <algorithm>

namespace engine
{

SvgAtlas SvgAtlas::Make(const std::vector<Entry>& entries, int width)
{
    SvgAtlas atlas;
    atlas.places.assign(entries.size(), SDL_Rect{0, 0, 0, 0});
    std::vector<size_t> order;
    for (size_t i = 0; i < entries.size(); ++i)
        if (entries[i].image && entries[i].image->CanSplit() && entries[i].w > 0 && entries[i].h > 0)
        {
            order.push_back(i);
            width = std::max(width, entries[i].w);
        }
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return entries[a].h > entries[b].h; });
    // Shelves: each row as tall as its first (tallest) entry.
    int x = 0, y = 0, row = 0, used = 0;
    for (size_t i : order)
    {
        const Entry& e = entries[i];
        // With width 100, entries of 60x50, 50x40 and 30x20 land at (0,0), (0,50) and (50,50),
        // giving an atlas of 80x90.
        if (x + e.w > width)
        {
            x = 0;
            y += row;
            row = 0;
        }
        atlas.places[i] = {x, y, e.w, e.h};
        x += e.w;
        used = std::max(used, x);
        row = std::max(row, e.h);
    }
    atlas.width = used;
    atlas.height = y + row;
    atlas.document = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(atlas.width) +
                     "\" height=\"" + std::to_string(atlas.height) + "\">";
    // The index in the prefix keeps ids distinct even when one image is entered twice.
    for (size_t i : order)
        atlas.document += entries[i].image->Nested(atlas.places[i], "a" + std::to_string(i) + "-");
    atlas.document += "</svg>";
    return atlas;
}

} // namespace engine
