/*
 * Checks the shipped sound files themselves: their format, their lengths, and that SDL_mixer
 * decodes them to the length read by ClipSeconds. The second test opens a real mixer on SDL's
 * dummy driver, so it needs no sound hardware.
 */
#include "engine/audio/ClipLength.h"
#include "engine/audio/SdlMixerBackend.h"
#include <SDL.h>
#include <SDL_mixer.h>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace
{
std::filesystem::path AudioDir()
{
    return std::filesystem::path(TOPPLE_SOURCE_DIR) / "content" / "audio";
}
} // namespace

TEST(ShippedClipsTest, ClipsAreOggOnlyAndLastWhatTheSynthWrote)
{
    // The lengths tools/synth gives these clips, as samples over rate: what the headless backend
    // counted when they were WAV, so traces keep their sound lines.
    struct Case
    {
        const char* name;
        float seconds;
    };
    // These come to 0.05, 1.5 and 64 seconds. The division is done in double and then narrowed,
    // because the comparison is exact.
    for (const Case& c : {Case{"click", static_cast<float>(2205.0 / 44100)},
                          Case{"win", static_cast<float>(66150.0 / 44100)},
                          Case{"music_jungle", static_cast<float>(1411200.0 / 22050)}})
        EXPECT_EQ(engine::ClipSeconds((AudioDir() / (std::string(c.name) + ".ogg")).string()), c.seconds)
            << c.name;
    for (const auto& entry : std::filesystem::directory_iterator(AudioDir()))
        EXPECT_EQ(entry.path().extension(), ".ogg") << entry.path();
    // Each chapter's tune runs a minute or more before it comes round again.
    for (const char* tune : {"music_jungle", "music_breakable", "music_chrismas"})
        EXPECT_GE(engine::ClipSeconds((AudioDir() / (std::string(tune) + ".ogg")).string()), 60.0f) << tune;
}

TEST(ShippedClipsTest, TheMixerDecodesEveryClipToTheLengthItsHeadersGive)
{
    // Must be set before the device opens, since SDL reads it when audio starts.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    engine::MixFormat format;
    std::string error;
    ASSERT_TRUE(engine::SdlMixerBackend::DefaultDevice(4)(format, error)) << error;
    // Bytes per sample times channels: 16-bit stereo gives 16 / 8 * 2 = 4.
    int frame = SDL_AUDIO_BITSIZE(format.format) / 8 * format.channels;
    for (const auto& entry : std::filesystem::directory_iterator(AudioDir()))
    {
        std::string path = entry.path().string();
        Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
        ASSERT_TRUE(chunk) << path << ": " << Mix_GetError();
        // alen counts bytes, so dividing by the frame size and then by the rate gives seconds.
        double decoded = double(chunk->alen) / frame / format.frequency;
        EXPECT_NEAR(decoded, engine::ClipSeconds(path), 0.002) << path;
        bool streams = engine::ClipSeconds(path) >= engine::SdlMixerBackend::kStreamSeconds;
        // rfind with position 0 matches only at the start of the name, making this a prefix test.
        EXPECT_EQ(streams, entry.path().stem().string().rfind("music_", 0) == 0)
            << path << ": the music streams, the effects decode";
        Mix_FreeChunk(chunk);
    }
    // Chunks are freed before the mixer closes, and the variable is cleared so that later tests in
    // this process do not inherit the dummy driver.
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    unsetenv("SDL_AUDIODRIVER");
}
