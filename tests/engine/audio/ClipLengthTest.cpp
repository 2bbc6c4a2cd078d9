#include "engine/audio/ClipLength.h"
#include "AudioFixture.h"
#include <gtest/gtest.h>
#include <fstream>
#include <string>

namespace
{
/// One Ogg page around `body` (checksum left 0: lengths are read without checking it).
std::string Page(uint64_t granule, const std::string& body)
{
    std::string p = "OggS";
    p += '\0';
    p += '\0';
    for (int i = 0; i < 8; ++i)
        p += static_cast<char>((granule >> (8 * i)) & 0xff);
    p += std::string(12, '\0'); // serial, sequence, checksum
    size_t left = body.size();
    std::string lacing;
    do
    {
        size_t n = left < 255 ? left : 255;
        lacing += static_cast<char>(n);
        left -= n;
        if (n < 255)
            break;
    } while (true);
    p += static_cast<char>(lacing.size());
    return p + lacing + body;
}

/// The identification packet of a mono Vorbis stream at `rate`.
std::string VorbisId(uint32_t rate)
{
    std::string id = "\x01vorbis";
    id += std::string(4, '\0') + '\x01';
    for (int i = 0; i < 4; ++i)
        id += static_cast<char>((rate >> (8 * i)) & 0xff);
    return id + std::string(14, '\0');
}

std::string Write(const std::string& name, const std::string& bytes)
{
    std::filesystem::path dir = testing_support::OwnTempDir();
    std::filesystem::create_directories(dir);
    std::string path = (dir / name).string();
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}
} // namespace

TEST(ClipLengthTest, OggLengthIsTheLastPagesSamplesOverTheRate)
{
    const std::string id = Page(0, VorbisId(22050));
    // A stray "OggS" in the last page's audio must not be taken for a page of its own.
    const std::string audio = Page(4410, std::string(300, 'x')) + Page(352800, "..OggS" + std::string(40, 'y'));
    struct Case
    {
        const char* name;
        std::string bytes;
        float seconds;
    };
    for (const Case& c : {Case{"whole.ogg", id + audio, 16.0f}, Case{"short.ogg", id + Page(2205, "z"), 0.1f},
                          Case{"cut.ogg", id + audio.substr(0, audio.size() - 3), 0.0f},
                          Case{"notvorbis.ogg", Page(0, "\x01opus...") + audio, 0.0f},
                          Case{"zero_rate.ogg", Page(0, VorbisId(0)) + audio, 0.0f},
                          Case{"headonly.ogg", id.substr(0, 20), 0.0f}, Case{"empty.ogg", "", 0.0f}})
        EXPECT_EQ(engine::ClipSeconds(Write(c.name, c.bytes)), c.seconds) << c.name;
}

TEST(ClipLengthTest, WavAndOggOfTheSameSamplesLastTheSame)
{
    // What the headless backend counts must not change when a clip changes format.
    std::string wav = testing_support::WriteWav(testing_support::OwnTempDir(),
                                                "tone", 0.3f, 44100);
    std::string ogg = Write("tone.ogg", Page(0, VorbisId(44100)) + Page(13230, "a"));
    EXPECT_EQ(engine::ClipSeconds(wav), engine::ClipSeconds(ogg));
    EXPECT_EQ(engine::WavSeconds(ogg), 0.0f);
    EXPECT_EQ(engine::OggSeconds(wav), 0.0f);
}
