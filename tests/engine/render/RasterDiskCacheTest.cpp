/*
 * Exercises the folder that keeps rasterised image parts between runs: what is stored must come
 * back unchanged under its own key, damaged files must count as absent, and trimming must hold the
 * folder to a byte limit. The fixture gives each test a folder named after it and wipes it before
 * and after, so file counts and sizes are exact. Surfaces from Pixels go in through Store, and
 * Same compares them with what Load returns. The tests own both surfaces and free them.
 */
#include "engine/render/RasterDiskCache.h"
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace engine;
namespace fs = std::filesystem;

namespace
{

struct RasterDiskCacheTest : ::testing::Test
{
    fs::path dir = fs::temp_directory_path() /
                   ("topple-rasters-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // Clears what a run that ended early may have left. The folder is not created here, so the
    // cache has to do that.
    RasterDiskCacheTest() { fs::remove_all(dir); }
    ~RasterDiskCacheTest() override { fs::remove_all(dir); }

    /// A part of `w` x `h` pixels whose every pixel is `pixel` plus its index.
    static SDL_Surface* Pixels(int w, int h, uint32_t pixel)
    {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ABGR8888);
        // `pitch` counts bytes, so a quarter of it is the step between rows in pixels. In a part
        // 12 wide, the pixel at x = 3, y = 2 gets `pixel` + 27. As neighbours differ, a shifted or
        // swapped row shows up in Same.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                static_cast<uint32_t*>(s->pixels)[y * (s->pitch / 4) + x] = pixel + static_cast<uint32_t>(y * w + x);
        return s;
    }
    static bool Same(const SDL_Surface* a, const SDL_Surface* b)
    {
        // A null surface equals nothing, so a failed Load also fails the comparison.
        if (!a || !b || a->w != b->w || a->h != b->h)
            return false;
        // Rows are compared one by one over `w` * 4 bytes, since the two pitches may differ and
        // padding carries no picture.
        for (int y = 0; y < a->h; ++y)
            if (std::memcmp(static_cast<const char*>(a->pixels) + y * a->pitch,
                            static_cast<const char*>(b->pixels) + y * b->pitch, static_cast<size_t>(a->w) * 4) != 0)
                return false;
        return true;
    }
    // The order of the files is unspecified, and iterating throws when the folder does not exist,
    // so call this after a Store.
    std::vector<fs::path> Files() const
    {
        std::vector<fs::path> out;
        for (const auto& e : fs::directory_iterator(dir))
            out.push_back(e.path());
        return out;
    }
};

} // namespace

TEST_F(RasterDiskCacheTest, APartComesBackAsStoredAndOnlyForItsOwnKey)
{
    RasterDiskCache cache(dir.string());
    const SDL_Rect part{0, 8, 12, 5};
    SDL_Surface* stored = Pixels(12, 5, 0xff102030u);
    ASSERT_TRUE(cache.Store(7, 12, 20, part, stored));
    SDL_Surface* loaded = cache.Load(7, 12, 20, part);
    EXPECT_TRUE(Same(stored, loaded));
    SDL_FreeSurface(loaded);
    // Another sprite text, raster size or part is another entry.
    EXPECT_EQ(cache.Load(8, 12, 20, part), nullptr);
    EXPECT_EQ(cache.Load(7, 13, 20, part), nullptr);
    // Same size and raster as the stored part, only y differs: the position belongs to the key.
    EXPECT_EQ(cache.Load(7, 12, 20, SDL_Rect{0, 0, 12, 5}), nullptr);
    // No temporary file stays behind.
    EXPECT_EQ(Files().size(), 1u);
    SDL_FreeSurface(stored);

    // A cache built without a folder refuses to store and finds nothing.
    RasterDiskCache none;
    EXPECT_FALSE(none.Store(7, 12, 20, part, stored = Pixels(12, 5, 0)));
    EXPECT_EQ(none.Load(7, 12, 20, part), nullptr);
    SDL_FreeSurface(stored);
}

TEST_F(RasterDiskCacheTest, ADamagedOrMisplacedEntryIsIgnoredAndWrittenAnew)
{
    RasterDiskCache cache(dir.string());
    const SDL_Rect part{0, 0, 6, 4}, other{0, 4, 6, 4};
    SDL_Surface* pixels = Pixels(6, 4, 0xff000000u);
    struct Case
    {
        const char* what;
        void (*damage)(const fs::path& entry, const fs::path& otherEntry);
    };
    // Both parts are 6 x 4, so the file copied from the other part has the right length and only
    // its content can give it away.
    const Case cases[] = {
        {"cut short", [](const fs::path& e, const fs::path&) { fs::resize_file(e, fs::file_size(e) - 1); }},
        {"a byte too long", [](const fs::path& e, const fs::path&) { std::ofstream(e, std::ios::app) << 'x'; }},
        {"empty", [](const fs::path& e, const fs::path&) { fs::resize_file(e, 0); }},
        {"another part's file", [](const fs::path& e, const fs::path& o) { fs::copy_file(o, e, fs::copy_options::overwrite_existing); }},
    };
    for (const Case& c : cases)
    {
        // This also removes the folder under a live cache, so Store has to make it again.
        fs::remove_all(dir);
        ASSERT_TRUE(cache.Store(1, 6, 8, part, pixels));
        ASSERT_TRUE(cache.Store(1, 6, 8, other, pixels));
        fs::path entry, otherEntry;
        // The conditional picks which of the two paths is assigned; "-0-0-" marks the part at x =
        // 0, y = 0.
        for (const fs::path& f : Files())
            (f.filename().string().find("-0-0-") != std::string::npos ? entry : otherEntry) = f;
        c.damage(entry, otherEntry);
        EXPECT_EQ(cache.Load(1, 6, 8, part), nullptr) << c.what;
        ASSERT_TRUE(cache.Store(1, 6, 8, part, pixels)) << c.what;
        SDL_Surface* loaded = cache.Load(1, 6, 8, part);
        EXPECT_TRUE(Same(pixels, loaded)) << c.what;
        SDL_FreeSurface(loaded);
    }
    SDL_FreeSurface(pixels);
}

TEST_F(RasterDiskCacheTest, TheFolderKeepsToItsSizeDroppingWhatWasUsedLongestAgo)
{
    SDL_Surface* pixels = Pixels(16, 16, 0xff000000u); // 1 KB of pixels and a 40-byte header
    // Room for exactly three entries: 16 * 16 * 4 + 40 = 1064 bytes each. The four stored below
    // take 4256 bytes and must all survive until Trim, or entry 0 would be missing at the end.
    RasterDiskCache cache(dir.string(), 3 * 1064);
    // Taken once so that the ages differ by whole minutes. The character at index 15 of a file
    // name tells the four entries apart, and its digit becomes the age.
    const auto now = fs::file_time_type::clock::now();
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(cache.Store(static_cast<uint64_t>(i), 16, 16, SDL_Rect{0, 0, 16, 16}, pixels));
    // Entry i was written i minutes ago; entry 3, the oldest, is read now, so entry 2 goes.
    for (const fs::path& f : Files())
        fs::last_write_time(f, now - std::chrono::minutes(f.filename().string()[15] - '0'));
    // The load is made for its side effect of marking the entry as used; the surface itself is not
    // needed.
    SDL_FreeSurface(cache.Load(3, 16, 16, SDL_Rect{0, 0, 16, 16}));
    // A temporary file of a run that ended while writing goes when it is old; a fresh one may be
    // another run's, still writing.
    std::ofstream(dir / "stale.rgba.tmp1-0") << "x";
    std::ofstream(dir / "fresh.rgba.tmp1-1") << "x";
    fs::last_write_time(dir / "stale.rgba.tmp1-0", now - std::chrono::hours(1));
    // Entries 0, 1 and 3 fill the limit to the byte, so the one byte of the fresh temporary file
    // must not count, or another entry would go.
    cache.Trim();
    for (int i = 0; i < 4; ++i)
    {
        SDL_Surface* kept = cache.Load(static_cast<uint64_t>(i), 16, 16, SDL_Rect{0, 0, 16, 16});
        EXPECT_EQ(kept != nullptr, i != 2) << "entry " << i;
        SDL_FreeSurface(kept);
    }
    EXPECT_FALSE(fs::exists(dir / "stale.rgba.tmp1-0"));
    EXPECT_TRUE(fs::exists(dir / "fresh.rgba.tmp1-1"));
    SDL_FreeSurface(pixels);
}
