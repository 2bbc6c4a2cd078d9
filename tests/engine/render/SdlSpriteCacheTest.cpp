/*
 * Checks a cache that turns SVG sprites into SDL textures of a suitable size, judging it by the
 * pixels that come out. A software renderer draws into a memory surface, where Pixels copies a
 * texture to read it back. Textures come either from Request calls followed by one batch run, or
 * straight from Get. The tests vary workers, renderer and disk folder, and mostly compare the
 * result with a plain reference cache. Caches are locals of the tests, so they go before the
 * fixture destroys the renderer they use.
 */
#include "engine/render/SdlSpriteCache.h"
#include "engine/core/Log.h"
#include "engine/render/SvgImage.h"
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <vector>

using namespace engine;

namespace
{
// The rectangle covers the whole view box, so the picture is opaque throughout, and the vertical
// gradient gives a band set at the wrong height the wrong colours.
const char* kBackground =
    R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="100" viewBox="0 0 200 100">
  <defs><linearGradient id="g" x1="0%" y1="0%" x2="0%" y2="100%">
    <stop offset="0" stop-color="#2060c0"/><stop offset="1" stop-color="#e0f0ff"/></linearGradient></defs>
  <rect x="0" y="0" width="200" height="100" fill="url(#g)"/>
  <circle cx="60" cy="50" r="35" fill="#f0c020" stroke="#804000" stroke-width="4"/>
  <path d="M 0 90 C 50 60 150 120 200 80 L 200 100 L 0 100 Z" fill="#306020"/>
</svg>)svg";
// The radius of 46 plus half the stroke reaches 48 of 50, so the edges and corners stay clear.
const char* kBall =
    R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100" viewBox="0 0 100 100">
  <circle cx="50" cy="50" r="46" fill="#c03030" stroke="#000000" stroke-width="4"/></svg>)svg";

/// Sprite files in a folder of their own and a renderer that draws into memory (no display).
struct SdlSpriteCacheTest : ::testing::Test
{
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() /
        ("topple-sprites-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Has to be declared before `renderer`, which is built from it: members are initialised in the
    // order of declaration.
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);

    SdlSpriteCacheTest()
    {
        std::filesystem::create_directories(dir);
        Write("background", kBackground);
        Write("ball", kBall);
        // The tag is never closed, so the file exists but cannot be parsed. That is a different
        // failure from "missing", for which there is no file.
        Write("broken", "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 10 10\"");
    }
    ~SdlSpriteCacheTest() override
    {
        // The renderer goes first because it draws into `target`.
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(target);
        std::filesystem::remove_all(dir);
    }
    void Write(const std::string& name, const std::string& text)
    {
        std::ofstream(dir / (name + ".svg")) << text;
    }
    // The folder is captured by value, so the function does not depend on the fixture. An empty
    // string says that there is no such sprite.
    std::function<std::string(const std::string&)> Resolver() const
    {
        return [d = dir](const std::string& name)
        {
            auto p = d / (name + ".svg");
            return std::filesystem::exists(p) ? p.string() : std::string();
        };
    }
    /// The texture's pixels, copied through the renderer (ARGB8888 rows).
    std::vector<uint32_t> Pixels(SDL_Texture* texture, int& w, int& h)
    {
        SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
        SDL_RenderClear(renderer);
        // Without blending the copy takes colour and alpha as they are; blending would multiply
        // the colour by the alpha. The texture stays with the cache, so its mode is set to
        // blending again after the copy.
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
        // The target rectangle has the texture's own size, so nothing is scaled. This holds for
        // textures up to 1280 x 720, the size of `target`.
        SDL_Rect whole{0, 0, w, h};
        SDL_RenderCopy(renderer, texture, nullptr, &whole);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        std::vector<uint32_t> out;
        for (int y = 0; y < h; ++y)
        {
            const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(target->pixels) +
                                                                y * target->pitch);
            out.insert(out.end(), row, row + w);
        }
        return out;
    }
};

// Gives the largest difference in any one of the four bytes of a pixel: 0xff102030 against
// 0xff102850 differ by 8 and by 32, so the result is 32. Only the common length is compared, so a
// difference in size needs a check of its own.
int MaxChannelDifference(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b)
{
    int worst = 0;
    for (size_t i = 0; i < std::min(a.size(), b.size()); ++i)
        for (int shift = 0; shift < 32; shift += 8)
            worst = std::max(worst, std::abs(static_cast<int>((a[i] >> shift) & 255) -
                                             static_cast<int>((b[i] >> shift) & 255)));
    return worst;
}
} // namespace

TEST_F(SdlSpriteCacheTest, RasterSizeStepsAndStaysWithinTheLimit)
{
    struct Case
    {
        float w, h;
        int limitW, limitH;
        int wantW, wantH;
    };
    // A limit of 0 x 0 means none. 1920 x 1080 shrinks to exactly 1280 x 720, with no stepping.
    // 3000 x 200 is scaled by 1280 / 3000: the width becomes the limit, and the height, about
    // 85.3, is stepped by Bucket as usual.
    const Case cases[] = {
        {100.0f, 50.0f, 0, 0, SdlSpriteCache::Bucket(100.0f), SdlSpriteCache::Bucket(50.0f)},
        {100.0f, 50.0f, 1280, 720, SdlSpriteCache::Bucket(100.0f), SdlSpriteCache::Bucket(50.0f)},
        {1920.0f, 1080.0f, 1280, 720, 1280, 720}, // a background half again as big as the screen
        {3000.0f, 200.0f, 1280, 720, 1280, SdlSpriteCache::Bucket(200.0f * 1280.0f / 3000.0f)},
        {1920.0f, 1080.0f, 0, 0, SdlSpriteCache::Bucket(1920.0f), SdlSpriteCache::Bucket(1080.0f)},
    };
    for (const Case& c : cases)
    {
        SDL_Point size = SdlSpriteCache::RasterSize(c.w, c.h, c.limitW, c.limitH);
        EXPECT_EQ(size.x, c.wantW) << c.w << "x" << c.h << " within " << c.limitW << "x" << c.limitH;
        EXPECT_EQ(size.y, c.wantH) << c.w << "x" << c.h << " within " << c.limitW << "x" << c.limitH;
    }
}

TEST_F(SdlSpriteCacheTest, SpritesRasterisedTogetherOnWorkersMatchOnesMadeAlone)
{
    std::vector<std::string> lines;
    Log::SetQuiet(true);
    Log::SetSink([&](const std::string& line) { lines.push_back(line); });
    SdlSpriteCache parallel(renderer, Resolver(), 3);
    parallel.SetSizeLimit(1280, 720);
    // The background is drawn bigger than the screen: it is made at the limit, in bands.
    for (auto [name, w, h] : {std::tuple{"background", 1900.0f, 950.0f},
                              {"ball", 60.0f, 60.0f},
                              {"broken", 30.0f, 30.0f},
                              {"ball", 120.0f, 120.0f},
                              {"missing", 5.0f, 5.0f}})
        parallel.Request(name, w, h);
    parallel.RasteriseRequested(1);
    // The sink refers to the local `lines`, so it has to be taken out before the test returns. As
    // this happens before the Get calls, `lines` holds only what the batch reported.
    Log::SetSink(nullptr);
    Log::SetQuiet(false);

    EXPECT_EQ(parallel.Get("broken", 30.0f, 30.0f, 1), nullptr);
    EXPECT_EQ(parallel.Get("missing", 5.0f, 5.0f, 1), nullptr);
    // A sprite that cannot be parsed is reported once by the batch, not once per band or worker.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.find("'broken'") != std::string::npos; }),
              1);
    struct Want
    {
        const char* name;
        float w, h;
    };
    // The reference has no workers but the same size limit, as otherwise the background would come
    // out in another size.
    SdlSpriteCache alone(renderer, Resolver(), 0);
    alone.SetSizeLimit(1280, 720);
    for (Want want :
         {Want{"background", 1900.0f, 950.0f}, Want{"ball", 60.0f, 60.0f}, Want{"ball", 120.0f, 120.0f}})
    {
        SDL_Texture* made = parallel.Get(want.name, want.w, want.h, 2);
        ASSERT_NE(made, nullptr) << want.name;
        SDL_Point size = SdlSpriteCache::RasterSize(want.w, want.h, 1280, 720);
        int w = 0, h = 0, refW = 0, refH = 0;
        std::vector<uint32_t> got = Pixels(made, w, h);
        EXPECT_EQ(w, size.x) << want.name;
        EXPECT_EQ(h, size.y) << want.name;
        // Pixels draws over `target` again, which does no harm to `got`, since that is a copy.
        std::vector<uint32_t> reference = Pixels(alone.Get(want.name, want.w, want.h, 2), refW, refH);
        ASSERT_EQ(refW, w);
        ASSERT_EQ(refH, h);
        // Bands may place long edges a fraction of a pixel apart from a whole image (see the
        // SvgImage tests); a band out of place or missing differs by far more.
        EXPECT_LE(MaxChannelDifference(got, reference), 32) << want.name;
    }
}

TEST_F(SdlSpriteCacheTest, ARasterIsOpaqueOnlyWhenEveryPixelOfEveryBandIs)
{
    SdlSpriteCache cache(renderer, Resolver(), 3);
    cache.SetSizeLimit(1280, 720);
    // The background fills its whole picture (made in bands); the ball leaves its corners clear.
    for (auto [name, w, h, opaque] : {std::tuple{"background", 1900.0f, 950.0f, true},
                                      {"background", 40.0f, 20.0f, true},
                                      {"ball", 60.0f, 60.0f, false}})
    {
        // Starts as the opposite of what is expected, so a Get that leaves the flag untouched
        // fails too.
        bool got = !opaque;
        ASSERT_NE(cache.Get(name, w, h, 1, &got), nullptr) << name;
        EXPECT_EQ(got, opaque) << name << " " << w;
    }
    // A sprite that yields no texture must still write the flag, and write false.
    bool got = true;
    EXPECT_EQ(cache.Get("missing", 5.0f, 5.0f, 1, &got), nullptr);
    EXPECT_FALSE(got);
}

TEST_F(SdlSpriteCacheTest, SpritesAskedForBeforeThereIsARendererComeOutOnceOneIsSetMeanwhile)
{
    std::vector<std::string> lines;
    Log::SetQuiet(true);
    Log::SetSink([&](const std::string& line) { lines.push_back(line); });
    SdlSpriteCache early(nullptr, Resolver(), 2);
    early.SetSizeLimit(1280, 720);
    early.Request("background", 1900.0f, 950.0f);
    early.Request("ball", 60.0f, 60.0f);
    int ran = 0;
    // Rasterising needs no renderer, only making the textures does. The callback runs during this
    // call and sets one in time for the finished parts.
    early.RasteriseRequested(1,
                             [&]
                             {
                                 ++ran;
                                 early.SetRenderer(renderer);
                             });
    // No renderer by the time the parts come back: dropped without a word, made when next asked for.
    SdlSpriteCache late(nullptr, Resolver(), 2);
    late.Request("ball", 60.0f, 60.0f);
    // The callback sets no renderer, so the finished parts cannot become textures. The Get further
    // down, after SetRenderer, has to make the ball anew.
    late.RasteriseRequested(1, [] {});
    late.SetRenderer(renderer);
    Log::SetSink(nullptr);
    Log::SetQuiet(false);
    EXPECT_EQ(ran, 1);
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty vector.
    EXPECT_TRUE(lines.empty()) << lines.front();

    SdlSpriteCache alone(renderer, Resolver(), 0);
    alone.SetSizeLimit(1280, 720);
    struct Want
    {
        SdlSpriteCache* cache;
        const char* name;
        float w, h;
    };
    // `late` has no size limit, unlike `alone`, but a ball of 60 x 60 is far below it, so the
    // sizes still agree.
    for (Want want : {Want{&early, "background", 1900.0f, 950.0f}, Want{&early, "ball", 60.0f, 60.0f},
                      Want{&late, "ball", 60.0f, 60.0f}})
    {
        int w = 0, h = 0, refW = 0, refH = 0;
        SDL_Texture* made = want.cache->Get(want.name, want.w, want.h, 2);
        ASSERT_NE(made, nullptr) << want.name;
        std::vector<uint32_t> got = Pixels(made, w, h);
        std::vector<uint32_t> reference = Pixels(alone.Get(want.name, want.w, want.h, 2), refW, refH);
        ASSERT_EQ(refW, w);
        ASSERT_EQ(refH, h);
        EXPECT_LE(MaxChannelDifference(got, reference), 32) << want.name;
    }
}

TEST_F(SdlSpriteCacheTest, WithoutABrowserTheBatchForTheBrowserIsRasterisedAtOnce)
{
    SdlSpriteCache cache(renderer, Resolver(), 2);
    cache.Request("background", 400.0f, 200.0f);
    cache.Request("ball", 60.0f, 60.0f);
    int ran = 0;
    // `ran` is read right after this call, so the callback has to have run before it returns and
    // not at some later point.
    cache.RasteriseRequestedInBrowser(1, [&] { ++ran; });
    EXPECT_EQ(ran, 1);
    EXPECT_FALSE(cache.Waiting(1)) << "nothing is left to come";
    SdlSpriteCache alone(renderer, Resolver(), 0);
    for (auto [name, w, h] : {std::tuple{"background", 400.0f, 200.0f}, {"ball", 60.0f, 60.0f}})
    {
        int gotW = 0, gotH = 0, refW = 0, refH = 0;
        SDL_Texture* made = cache.Get(name, w, h, 1);
        ASSERT_NE(made, nullptr) << name;
        std::vector<uint32_t> got = Pixels(made, gotW, gotH);
        std::vector<uint32_t> reference = Pixels(alone.Get(name, w, h, 1), refW, refH);
        ASSERT_EQ(refW, gotW);
        ASSERT_EQ(refH, gotH);
        EXPECT_LE(MaxChannelDifference(got, reference), 32) << name;
    }
}

// A later run reads what an earlier one rasterised: every kept part painted over on disk shows
// through, until the sprite's text changes and the old entries no longer count.
TEST_F(SdlSpriteCacheTest, ARunReadsThePartsAnEarlierRunKeptOnDisk)
{
    // Lies inside the fixture's folder and is removed with it. The test does not create it, so the
    // cache has to.
    const std::filesystem::path kept = dir / "kept";
    // The same bands as the caches below, without a folder.
    SdlSpriteCache plain(renderer, Resolver(), 3);
    SdlSpriteCache first(renderer, Resolver(), 3);
    first.SetDiskCache(kept.string());
    int w = 0, h = 0, refW = 0, refH = 0;
    // This Get both makes the texture and writes its parts; the folder is checked while `first` is
    // still alive, so writing may not wait for its destructor.
    std::vector<uint32_t> made = Pixels(first.Get("background", 800.0f, 400.0f, 1), w, h);
    std::vector<uint32_t> reference = Pixels(plain.Get("background", 800.0f, 400.0f, 1), refW, refH);
    ASSERT_EQ(w, refW);
    // An exact match is asked for, not the tolerance of 32 used elsewhere, because both caches
    // have three workers and so cut the same bands.
    EXPECT_EQ(MaxChannelDifference(made, reference), 0);
    ASSERT_FALSE(std::filesystem::is_empty(kept));

    // Paint every kept part green, header left as it is (40 bytes).
    for (const auto& entry : std::filesystem::directory_iterator(kept))
    {
        // Opening for reading as well keeps the contents; `out` on its own would empty the file
        // and lose the header.
        std::fstream file(entry.path(), std::ios::in | std::ios::out | std::ios::binary);
        // The buffer starts as zeros, so red and blue stay 0 and only green and alpha are set
        // below. The file keeps its length and header and still passes as the same entry.
        std::vector<char> green(static_cast<size_t>(entry.file_size()) - 40);
        for (size_t i = 0; i < green.size(); i += 4)
            green[i + 1] = green[i + 3] = static_cast<char>(255); // ABGR8888 in memory: R G B A
        file.seekp(40);
        file.write(green.data(), static_cast<std::streamsize>(green.size()));
    }
    // A new cache has no textures in memory, so what it shows must come from the folder. One pixel
    // that is not green would mean that a band was rasterised again.
    SdlSpriteCache second(renderer, Resolver(), 3);
    second.SetDiskCache(kept.string());
    for (uint32_t pixel : Pixels(second.Get("background", 800.0f, 400.0f, 1), w, h))
        ASSERT_EQ(pixel, 0xff00ff00u); // ARGB8888 rows
    // The added newline changes the text but not the picture. The third cache must therefore match
    // `reference` exactly, while an old entry still in use would show up as green.
    Write("background", std::string(kBackground) + "\n");
    SdlSpriteCache third(renderer, Resolver(), 3);
    third.SetDiskCache(kept.string());
    EXPECT_EQ(MaxChannelDifference(Pixels(third.Get("background", 800.0f, 400.0f, 1), w, h), reference), 0);
}
