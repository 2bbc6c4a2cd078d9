/*
 * Keeps rasterised pixels on disk, one file per combination of content hash, full size and part
 * rectangle. Store writes a header and tightly packed rows to a temporary file, then renames it
 * into place; Load finds the file by the same key, checks header and length, and renews its time
 * stamp. Trim relies on those stamps to delete the least recently used entries once the folder
 * exceeds its byte limit.
 */
#include "engine/render/RasterDiskCache.h"
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace engine
{

namespace
{
constexpr char kMagic[8] = {'T', 'P', 'L', 'R', 'A', 'S', 'T', '1'};
constexpr char kSuffix[] = ".rgba";

/// What heads an entry: the key again, so that a file renamed or mixed up is refused.
struct Header
{
    // The fields fill 8 + 8 + 24 bytes without padding, so Load can compare whole headers with
    // memcmp. They are written raw, in the machine's own byte order.
    char magic[8];
    uint64_t content;
    int32_t w, h, x, y, partW, partH;
};

Header MakeHeader(uint64_t content, int w, int h, const SDL_Rect& part)
{
    Header header{};
    std::memcpy(header.magic, kMagic, sizeof kMagic);
    header.content = content;
    header.w = w;
    header.h = h;
    header.x = part.x;
    header.y = part.y;
    header.partW = part.w;
    header.partH = part.h;
    return header;
}
} // namespace

RasterDiskCache::RasterDiskCache(std::string folder, uint64_t maxBytes)
    : m_folder(std::move(folder)), m_maxBytes(maxBytes)
{
}

uint64_t RasterDiskCache::ContentHash(const std::string& text)
{
    // FNV-1a over the bytes, wrapping at 64 bits. Reading them as unsigned keeps bytes above 127
    // from being sign-extended into the upper bits.
    uint64_t hash = 0xcbf29ce484222325ull;
    for (unsigned char c : text)
        hash = (hash ^ c) * 0x100000001b3ull;
    return hash;
}

std::string RasterDiskCache::Path(uint64_t content, int w, int h, const SDL_Rect& part) const
{
    // The longest name, with 16 hex digits and six 11-character integers, takes 93 characters, so
    // it fits.
    char name[128];
    std::snprintf(name, sizeof name, "%016llx-%dx%d-%d-%d-%dx%d%s", static_cast<unsigned long long>(content), w,
                  h, part.x, part.y, part.w, part.h, kSuffix);
    return (fs::path(m_folder) / name).string();
}

// Returns a new surface that the caller must free, or nullptr on any miss or mismatch.
SDL_Surface* RasterDiskCache::Load(uint64_t content, int w, int h, const SDL_Rect& part) const
{
    if (!Enabled() || part.w < 1 || part.h < 1)
        return nullptr;
    const std::string path = Path(content, w, h, part);
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return nullptr;
    Header want = MakeHeader(content, w, h, part), got{};
    if (!in.read(reinterpret_cast<char*>(&got), sizeof got) || std::memcmp(&got, &want, sizeof got) != 0)
        return nullptr;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, part.w, part.h, 32, SDL_PIXELFORMAT_ABGR8888);
    if (!surface)
        return nullptr;
    const std::streamsize row = static_cast<std::streamsize>(part.w) * 4;
    bool whole = true;
    // Read row by row because the surface's pitch may be larger than the packed row in the file.
    for (int y = 0; y < part.h && whole; ++y)
        whole = static_cast<bool>(in.read(static_cast<char*>(surface->pixels) + y * surface->pitch, row));
    // Nothing may follow the pixels: a longer file is not what was written.
    if (!whole || in.peek() != std::ifstream::traits_type::eof())
    {
        SDL_FreeSurface(surface);
        return nullptr;
    }
    // Used now: the folder's trim drops entries by the time they were last used.
    std::error_code ec;
    // A failure here is ignored: the pixels are good, and the entry merely looks older to Trim.
    fs::last_write_time(path, fs::file_time_type::clock::now(), ec);
    return surface;
}

bool RasterDiskCache::Store(uint64_t content, int w, int h, const SDL_Rect& part, const SDL_Surface* surface) const
{
    // Load assumes exactly this format and size, four bytes per pixel, so anything else is
    // refused.
    if (!Enabled() || !surface || surface->w != part.w || surface->h != part.h ||
        surface->format->format != SDL_PIXELFORMAT_ABGR8888)
        return false;
    std::error_code ec;
    fs::create_directories(m_folder, ec);
    // Shared by all threads, so two writers of the same entry in one process never get the same
    // temporary name.
    static std::atomic<unsigned> serial{0};
    const std::string path = Path(content, w, h, part);
    const std::string temporary =
        path + ".tmp" + std::to_string(std::hash<std::thread::id>{}(std::this_thread::get_id()) % 1000000) + "-" +
        std::to_string(serial++);
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        Header header = MakeHeader(content, w, h, part);
        out.write(reinterpret_cast<const char*>(&header), sizeof header);
        for (int y = 0; y < part.h && out; ++y)
            out.write(static_cast<const char*>(surface->pixels) + y * surface->pitch,
                      static_cast<std::streamsize>(part.w) * 4);
        // Closing flushes the buffered bytes, so the check after it also catches a write that
        // fails only then, such as on a full disk.
        out.close();
        if (!out)
        {
            fs::remove(temporary, ec);
            return false;
        }
    }
    // The final name appears only once the file is complete, so Load does not meet a half-written
    // entry. An existing entry of that name is replaced.
    fs::rename(temporary, path, ec);
    if (ec)
        fs::remove(temporary, ec);
    return !ec;
}

void RasterDiskCache::Trim() const
{
    if (!Enabled())
        return;
    struct Entry
    {
        fs::path path;
        fs::file_time_type time;
        uint64_t size;
    };
    std::vector<Entry> entries;
    uint64_t total = 0;
    std::error_code ec;
    for (fs::directory_iterator it(m_folder, ec), end; !ec && it != end; it.increment(ec))
    {
        std::error_code e;
        if (!it->is_regular_file(e))
            continue;
        const std::string name = it->path().filename().string();
        // A temporary file left by a run that ended while writing goes too.
        if (name.find(".tmp") != std::string::npos)
        {
            fs::file_time_type time = it->last_write_time(e);
            // The ten minutes spare temporary files that another thread or process may still be
            // writing.
            if (!e && fs::file_time_type::clock::now() - time > std::chrono::minutes(10))
                fs::remove(it->path(), e);
            continue;
        }
        if (!name.ends_with(kSuffix))
            continue;
        Entry entry{it->path(), it->last_write_time(e), it->file_size(e)};
        if (e)
            continue;
        total += entry.size;
        entries.push_back(std::move(entry));
    }
    if (total <= m_maxBytes)
        return;
    // Oldest first: with a limit of 100 and sizes 50, 40 and 30 by age, only the 50 goes, leaving
    // 70.
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.time < b.time; });
    for (const Entry& entry : entries)
    {
        if (total <= m_maxBytes)
            break;
        // Only a file really removed lowers the total, so after a failure the loop moves on to
        // newer entries.
        if (fs::remove(entry.path, ec))
            total -= entry.size;
    }
}

} // namespace engine
