#include "engine/audio/ClipLength.h"
#include <algorithm>
#include <cstdint>
#include <fstream>
#include <vector>

namespace engine
{

static uint32_t ReadU32(const unsigned char* b)
{
    return b[0] | (b[1] << 8) | (b[2] << 16) | (uint32_t(b[3]) << 24);
}

static uint64_t ReadU64(const unsigned char* b)
{
    return ReadU32(b) | (uint64_t(ReadU32(b + 4)) << 32);
}

float ClipSeconds(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    char magic[4] = {};
    if (!in.read(magic, 4))
        return 0.0f;
    if (std::string(magic, 4) == "OggS")
        return OggSeconds(path);
    return WavSeconds(path);
}

float WavSeconds(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    unsigned char riff[12];
    if (!in.read(reinterpret_cast<char*>(riff), 12) || std::string(riff, riff + 4) != "RIFF" ||
        std::string(riff + 8, riff + 12) != "WAVE")
        return 0.0f;
    uint32_t bytesPerSecond = 0;
    unsigned char head[8];
    // Walk the chunks: "fmt " gives the byte rate, "data" the length.
    while (in.read(reinterpret_cast<char*>(head), 8))
    {
        std::string id(head, head + 4);
        uint32_t size = ReadU32(head + 4);
        if (id == "fmt " && size >= 16)
        {
            unsigned char fmt[16];
            if (!in.read(reinterpret_cast<char*>(fmt), 16))
                return 0.0f;
            bytesPerSecond = ReadU32(fmt + 8);
            in.seekg(size - 16 + (size & 1), std::ios::cur);
        }
        else if (id == "data")
            return bytesPerSecond ? static_cast<float>(double(size) / bytesPerSecond) : 0.0f;
        else
            in.seekg(size + (size & 1), std::ios::cur);
    }
    return 0.0f;
}

// An Ogg page header: "OggS", version, flags, granule position (8 bytes at 6), serial, sequence,
// checksum, segment count (at 26), then the segment sizes and the page's body.
constexpr size_t kPageHead = 27;
// A page is at most this long, so the last one starts within this many bytes of the end.
constexpr std::streamoff kMaxPage = kPageHead + 255 + 255 * 255;

float OggSeconds(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    // The first page holds the identification header alone: packet type 1, "vorbis", the
    // version (4 bytes), channels (1) and the sample rate (4).
    unsigned char first[kPageHead];
    if (!in.read(reinterpret_cast<char*>(first), kPageHead))
        return 0.0f;
    size_t segments = first[26];
    std::vector<unsigned char> page(segments + 16);
    if (std::string(first, first + 4) != "OggS" ||
        !in.read(reinterpret_cast<char*>(page.data()), static_cast<std::streamsize>(page.size())))
        return 0.0f;
    const unsigned char* id = page.data() + segments;
    if (id[0] != 1 || std::string(id + 1, id + 7) != "vorbis")
        return 0.0f;
    uint32_t rate = ReadU32(id + 12);
    if (rate == 0)
        return 0.0f;

    // The last page's granule position is the number of samples the stream plays.
    in.seekg(0, std::ios::end);
    std::streamoff size = in.tellg();
    std::streamoff from = std::max<std::streamoff>(0, size - kMaxPage);
    std::vector<unsigned char> tail(static_cast<size_t>(size - from));
    in.seekg(from);
    if (!in.read(reinterpret_cast<char*>(tail.data()), static_cast<std::streamsize>(tail.size())))
        return 0.0f;
    // It is the page that ends exactly at the end of the file (which a stray "OggS" in the
    // coded audio does not).
    for (size_t at = tail.size() >= kPageHead ? tail.size() - kPageHead + 1 : 0; at-- > 0;)
    {
        const unsigned char* p = tail.data() + at;
        if (std::string(p, p + 4) != "OggS" || at + kPageHead + p[26] > tail.size())
            continue;
        size_t length = kPageHead + p[26];
        for (size_t i = 0; i < p[26]; ++i)
            length += p[kPageHead + i];
        if (at + length != tail.size())
            continue;
        return static_cast<float>(double(ReadU64(p + 6)) / rate);
    }
    return 0.0f;
}

} // namespace engine
