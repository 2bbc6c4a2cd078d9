/*
 * Checks SvgImage, which rasterises an SVG whole or one rectangle at a time and can nest it in
 * another document. The tests hold parts against the whole image: single pixels of a stretched
 * picture, then bands within a tolerance. Parts made on a WorkerPool must equal those made
 * serially byte for byte. Splitting and nesting both need a root with a usable box, which CanSplit
 * reports.
 */
#include "engine/render/SvgImage.h"
#include "engine/render/WorkerPool.h"
#include <SDL_thread.h>
#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

using namespace engine;

namespace
{
/// A small sprite with what big backgrounds have: a gradient, curves, strokes, translucency.
const char* kScene = R"svg(<?xml version="1.0"?>
<!-- not the root: <svg viewBox="0 0 1 1"> -->
<svg xmlns="http://www.w3.org/2000/svg" width="200" height="100" viewBox="0 0 200 100">
  <defs><linearGradient id="g" x1="0%" y1="0%" x2="0%" y2="100%">
    <stop offset="0" stop-color="#2060c0"/><stop offset="1" stop-color="#e0f0ff"/></linearGradient></defs>
  <rect x="0" y="0" width="200" height="100" fill="url(#g)"/>
  <circle cx="60" cy="50" r="35" fill="#f0c020" stroke="#804000" stroke-width="4"/>
  <rect x="110" y="20" width="70" height="60" rx="8" fill="#40a040" opacity="0.7"/>
  <path d="M 0 90 C 50 60 150 120 200 80 L 200 100 L 0 100 Z" fill="#306020"/>
</svg>)svg";

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;
// Takes ownership of a surface. A null one is fine, since unique_ptr calls its deleter only for a
// non-null pointer, so a failed rasterising can be tested with ASSERT_TRUE.
Surface Own(SDL_Surface* s)
{
    return Surface(s, &SDL_FreeSurface);
}

// Points at the four bytes of a pixel. Rows are found by the pitch, which is in bytes and may be
// larger than the width times 4. There is no bounds check, so x and y must lie inside the surface.
const uint8_t* Pixel(const SDL_Surface& s, int x, int y)
{
    return static_cast<const uint8_t*>(s.pixels) + y * s.pitch + x * 4;
}

/// The largest difference of premultiplied channels between `part` and the same pixels of
/// `whole` from row `top` on (a fully transparent pixel's colour does not count).
int MaxDifference(const SDL_Surface& whole, const SDL_Surface& part, int top)
{
    // Colour is weighted by alpha before comparing. With alpha 0 every colour gives 127 / 255,
    // which is 0 in integers, while alpha itself is compared as it is.
    auto premultiplied = [](const uint8_t* p, int c) { return c == 3 ? p[3] : (p[c] * p[3] + 127) / 255; };
    int worst = 0;
    for (int y = 0; y < part.h; ++y)
        for (int x = 0; x < part.w; ++x)
            for (int c = 0; c < 4; ++c)
                worst = std::max(worst, std::abs(premultiplied(Pixel(whole, x, top + y), c) -
                                                 premultiplied(Pixel(part, x, y), c)));
    return worst;
}

// Compares row by row and only the visible bytes, because padding at the end of a row has no
// defined content and the two pitches may differ.
bool SameBytes(const SDL_Surface& a, const SDL_Surface& b)
{
    if (a.w != b.w || a.h != b.h)
        return false;
    for (int y = 0; y < a.h; ++y)
        if (!std::equal(Pixel(a, 0, y), Pixel(a, 0, y) + a.w * 4, Pixel(b, 0, y)))
            return false;
    return true;
}
} // namespace

TEST(SvgImageTest, RootsThatCanAndCannotBeSplit)
{
    struct Case
    {
        const char* label;
        const char* root; ///< the document is this, a red rectangle over the box, and </svg>
        bool splits;
    };
    // A box can come from viewBox, with spaces or commas, or from a plain or px size. A percentage
    // gives no size of its own, so such a root cannot be split.
    const Case cases[] = {
        {"viewBox", R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="10" viewBox="0 0 20 10">)",
         true},
        {"commas in viewBox", R"(<svg viewBox="0,0,20,10" xmlns="http://www.w3.org/2000/svg">)", true},
        {"size only", R"(<svg xmlns="http://www.w3.org/2000/svg" width="20px" height='10'>)", true},
        {"percent size", R"(<svg xmlns="http://www.w3.org/2000/svg" width="100%" height="100%">)", false},
        {"no size at all", R"(<svg xmlns="http://www.w3.org/2000/svg">)", false},
    };
    for (const Case& c : cases)
    {
        SvgImage image(std::string(c.root) +
                       R"(<rect x="0" y="0" width="20" height="10" fill="#ff0000"/></svg>)");
        EXPECT_EQ(image.CanSplit(), c.splits) << c.label;
        Surface whole = Own(image.Rasterise(40, 20));
        ASSERT_TRUE(whole) << c.label;
        // A root without a box must still rasterise to something, but its size and pixels are not
        // checked.
        if (!c.splits)
            continue;
        EXPECT_EQ(whole->w, 40) << c.label;
        EXPECT_EQ(whole->h, 20) << c.label;
        // The part covers x 30 to 35 and y 15 to 18 of the 40x20 image. Its pixel (5, 3) is the
        // far corner, (35, 18) in the whole, so a part of the wrong size or place would show here.
        Surface part = Own(image.RasterisePart(40, 20, {30, 15, 6, 4}));
        ASSERT_TRUE(part) << c.label;
        EXPECT_EQ(Pixel(*part, 5, 3)[0], 255) << c.label; // red, in ABGR8888 byte order R G B A
        EXPECT_EQ(Pixel(*part, 5, 3)[3], 255) << c.label;
    }
    // Text without an SVG root neither splits nor rasterises: the result is null, not an empty
    // surface.
    EXPECT_FALSE(SvgImage("not an image").CanSplit());
    EXPECT_EQ(SvgImage("not an image").Rasterise(10, 10), nullptr);
    SDL_TLSCleanup(); // the error text SDL keeps for this thread: no SDL_Quit runs here to free it
}

TEST(SvgImageTest, StretchesToAnySizeAndPartsShowTheirOwnPixels)
{
    // A blue top-left quadrant; its fill comes from the root, whose size and box alone are replaced.
    SvgImage image(R"(<svg xmlns="http://www.w3.org/2000/svg" fill="#0000ff" width="10" height="10"
        viewBox="0 0 10 10"><rect x="0" y="0" width="5" height="5"/></svg>)");
    // 10x10 becomes 40x8, so x is stretched by 4 and y by 0.8. The 5x5 square then covers x 0 to
    // 19 and y 0 to 3.
    Surface whole = Own(image.Rasterise(40, 8));
    Surface part = Own(image.RasterisePart(40, 8, {16, 2, 8, 4}));
    ASSERT_TRUE(whole && part);
    EXPECT_EQ(whole->w, 40);
    EXPECT_EQ(whole->h, 8);
    EXPECT_EQ(part->w, 8);
    EXPECT_EQ(part->h, 4);
    struct Probe
    {
        int x, y; ///< in the whole image
        bool blue;
    };
    // (19, 3) is the last blue pixel, and (20, 3) and (19, 4) lie just past its edges. (16, 2) and
    // (23, 5) are opposite corners of the part.
    for (Probe p : {Probe{0, 0, true}, Probe{19, 3, true}, Probe{20, 3, false}, Probe{19, 4, false},
                    Probe{16, 2, true}, Probe{23, 5, false}})
    {
        EXPECT_EQ(Pixel(*whole, p.x, p.y)[3], p.blue ? 255 : 0) << p.x << "," << p.y;
        // Probes inside the part are read again there, with the part's corner (16, 2) taken off:
        // (19, 3) in the whole is (3, 1) in the part.
        if (p.x >= 16 && p.x < 24 && p.y >= 2 && p.y < 6)
        {
            const uint8_t* q = Pixel(*part, p.x - 16, p.y - 2); // ABGR8888 bytes: R G B A
            EXPECT_EQ(q[3], p.blue ? 255 : 0) << "part at " << p.x << "," << p.y;
            if (p.blue) // a transparent pixel's colour means nothing
            {
                EXPECT_EQ(q[2], 255) << "part at " << p.x << "," << p.y;
            }
        }
    }
}

TEST(SvgImageTest, BandsPutTogetherGiveTheWholeImage)
{
    SvgImage image(kScene);
    ASSERT_TRUE(image.CanSplit());
    struct Case
    {
        int w, h, bands;
    };
    for (Case c : {Case{200, 100, 4}, Case{333, 97, 3}, Case{640, 320, 7}})
    {
        Surface whole = Own(image.Rasterise(c.w, c.h));
        ASSERT_TRUE(whole);
        for (int b = 0; b < c.bands; ++b)
        {
            // Each band ends where the next begins, so rounding leaves no gap or overlap. Height
            // 97 in 3 bands gives the edges 0, 32, 64 and 97.
            int top = c.h * b / c.bands, bottom = c.h * (b + 1) / c.bands;
            Surface band = Own(image.RasterisePart(c.w, c.h, {0, top, c.w, bottom - top}));
            ASSERT_TRUE(band);
            ASSERT_EQ(band->h, bottom - top);
            // The rasteriser steps along long edges from where they enter the image, so a band's
            // edges may sit a fraction of a pixel off the whole image's; a shifted band is far off.
            EXPECT_LE(MaxDifference(*whole, *band, top), 32) << c.w << "x" << c.h << " band " << b;
        }
    }
}

TEST(SvgImageTest, RasterisingOnManyThreadsAtOnceGivesTheSerialPixels)
{
    // The jobs keep pointers into this array, so it must outlive the pool's run. Many jobs share
    // one image, which makes RasterisePart run on the same const object from several threads.
    const SvgImage images[] = {SvgImage(kScene),
                               SvgImage(R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="-50 -50 100 100">
                                   <circle r="40" fill="#c03030" stroke="#000" stroke-width="3"/></svg>)")};
    struct Job
    {
        const SvgImage* image;
        int w, h;
        SDL_Rect part;
    };
    std::vector<Job> jobs;
    // 6 rounds of 2 images in 4 bands make 48 jobs. The width grows from 300 to 350, so the rounds
    // differ in scale.
    for (int round = 0; round < 6; ++round)
        for (const SvgImage& image : images)
            for (int b = 0; b < 4; ++b)
                jobs.push_back({&image, 300 + 10 * round, 160, {0, 40 * b, 300 + 10 * round, 40}});
    std::vector<Surface> serial, parallel;
    for (const Job& j : jobs)
        serial.push_back(Own(j.image->RasterisePart(j.w, j.h, j.part)));
    // A Surface has a function pointer as its deleter and so no default constructor; the slots are
    // filled with empty owners instead of using resize.
    for (size_t i = 0; i < jobs.size(); ++i)
        parallel.push_back(Own(nullptr));
    // Each job writes only its own slot, so the workers need no lock. The vector must not change
    // size while they run.
    std::vector<SDL_Surface*> made(jobs.size(), nullptr);
    WorkerPool pool(7);
    // The first function runs on the workers or the caller; the second runs on the calling thread
    // once its job is done, and there takes ownership of the raw surface.
    pool.Run(
        jobs.size(),
        [&](size_t i) { made[i] = jobs[i].image->RasterisePart(jobs[i].w, jobs[i].h, jobs[i].part); },
        [&](size_t i) { parallel[i] = Own(made[i]); });
    for (size_t i = 0; i < jobs.size(); ++i)
    {
        ASSERT_TRUE(serial[i] && parallel[i]) << i;
        EXPECT_TRUE(SameBytes(*serial[i], *parallel[i])) << "job " << i;
    }
}

// Nesting rewrites the root's size to the place given, keeps its viewBox and puts the prefix
// before ids and the references to them. Without the prefix, two nested images that both use "g"
// would share one gradient.
TEST(SvgImageTest, NestedItIsStretchedOverItsPlaceWithItsIdsItsOwn)
{
    SvgImage image(R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="10" viewBox="1 2 20 10">
  <defs><linearGradient id="g"><stop offset="0" stop-color="#fff"/></linearGradient>
    <path id='p' d="M0 0 L1 1"/></defs>
  <rect data-id="keep" grid="keep" fill="url(#g)" width="20" height="10"/>
  <use href="#p"/><use href='#p'/>
</svg>)svg");
    std::string nested = image.Nested({30, 40, 64, 16}, "a3-");
    EXPECT_EQ(nested.rfind(R"(<svg x="30" y="40" width="64" height="16" viewBox="1 2 20 10" preserveAspectRatio="none")", 0), 0u)
        << nested;
    // Both quote styles must be handled. data-id and grid end in "id" but are other attributes, so
    // their values must stay as they are.
    for (const char* want : {R"( id="a3-g")", " id='a3-p'", "url(#a3-g)", R"(href="#a3-p")", "href='#a3-p'",
                             R"(data-id="keep")", R"(grid="keep")", R"(xmlns="http://www.w3.org/2000/svg")"})
        EXPECT_NE(nested.find(want), std::string::npos) << want << " in " << nested;
    // The old names and the root's old size must be gone, not merely joined by new ones.
    for (const char* gone : {R"( id="g")", "url(#g)", R"(href="#p")", R"(width="20" height="10" viewBox)"})
        EXPECT_EQ(nested.find(gone), std::string::npos) << gone << " in " << nested;
    EXPECT_EQ(nested.substr(nested.size() - 6), "</svg>") << "the root's own end tag closes it";
    EXPECT_EQ(SvgImage("<svg><rect/></svg>").Nested({0, 0, 4, 4}, "x-"), "") << "no box: cannot be nested";
}
