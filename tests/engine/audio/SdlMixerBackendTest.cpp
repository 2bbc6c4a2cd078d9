/*
 * Drives SdlMixerBackend and compares its state with what SDL_mixer itself reports for channels
 * and music. A gated opener holds the device back, so tests can make calls before it is ready,
 * then release the gate and wait. The tests cover loops that wait for the device, the single music
 * stream for long loops, silent play without a device, decoding ahead and pausing. Decoded clips
 * are compared byte for byte with what SDL_mixer loads from the same file.
 */
#include "engine/audio/SdlMixerBackend.h"
#include "AudioFixture.h"
#include "engine/audio/MixerClipDecode.h"
#include "engine/audio/SdlWavDecode.h"
#include "engine/core/Log.h"
#include <SDL.h>
#include <SDL_mixer.h>
#include <cstring>
#include <future>
#include <gtest/gtest.h>

using engine::MixFormat;
using engine::SdlMixerBackend;
using testing_support::ScopedAudioDriver;
using testing_support::WriteWav;

namespace
{
constexpr int kVoices = 4;

/// Opens the device with `open` only once `gate` is released, so a test decides when it is ready.
engine::SdlAudioLoader::Opener Gated(std::shared_future<void> gate, engine::SdlAudioLoader::Opener open)
{
    // A shared_future can be copied into the lambda; a plain future could only be moved.
    return [gate, open](MixFormat& format, std::string& error)
    {
        gate.wait();
        return open(format, error);
    };
}

// A folder per test keeps clips of the same name, such as "music", from overwriting each other.
std::filesystem::path ClipDir(const std::string& test)
{
    return std::filesystem::path(::testing::TempDir()) / ("mixer_backend_" + test);
}
} // namespace

TEST(SdlMixerBackendTest, LoopAskedForBeforeTheDeviceIsOpenSoundsOnceItIs)
{
    std::filesystem::path dir = ClipDir("loop");
    std::string music = WriteWav(dir, "music", 1.0f, 22050, true);
    std::string tick = WriteWav(dir, "tick", 0.05f, 44100, true);
    ScopedAudioDriver driver("dummy");
    std::promise<void> gate;
    SdlMixerBackend b(kVoices, Gated(gate.get_future().share(), SdlMixerBackend::DefaultDevice(kVoices)));

    ASSERT_TRUE(b.Start(0, "music", music, 0.5f, true));
    // Replaces the 0.5 given at the start while the loop still waits, so the device must later
    // show a quarter of the maximum and not half.
    b.SetVolume(0, 0.25f);
    ASSERT_TRUE(b.Start(1, "music", music, 1.0f, true));
    // Stopping a waiting loop has to cancel its pending start, or it would begin to sound when the
    // device opens.
    b.Stop(1);
    EXPECT_FALSE(b.Start(2, "tick", tick, 1.0f, false)) << "a one-shot before the device is dropped";
    b.Advance(0.1f);
    EXPECT_TRUE(b.IsSounding(0)) << "a waiting loop counts as sounding";
    EXPECT_FALSE(b.IsSounding(1));

    // The gate must be released before the wait below, which would otherwise never return.
    gate.set_value();
    b.WaitUntilReady();
    EXPECT_EQ(Mix_Playing(0), 1) << "the loop sounds on the device";
    // A volume of -1 asks SDL_mixer for the current value without changing it.
    EXPECT_EQ(Mix_Volume(0, -1), MIX_MAX_VOLUME / 4) << "at the volume it was given while waiting";
    EXPECT_EQ(Mix_Playing(1), 0) << "a loop stopped while waiting stays silent";
    EXPECT_TRUE(b.Start(2, "tick", tick, 1.0f, false));
    EXPECT_EQ(Mix_Playing(2), 1) << "once open, a one-shot sounds at once";
}

TEST(SdlMixerBackendTest, LongLoopIsStreamedAndASecondLongLoopDecodes)
{
    std::filesystem::path dir = ClipDir("stream");
    // Just over the streaming length.
    float seconds = SdlMixerBackend::kStreamSeconds + 0.5f;
    // Both clips exceed the streaming length, so both qualify for the music stream, and the order
    // of the starts decides which one gets it.
    std::string music = WriteWav(dir, "music", seconds, 22050, true);
    std::string other = WriteWav(dir, "other", seconds, 22050, true);
    ScopedAudioDriver driver("dummy");
    std::promise<void> gate;
    SdlMixerBackend b(kVoices, Gated(gate.get_future().share(), SdlMixerBackend::DefaultDevice(kVoices)));

    ASSERT_TRUE(b.Start(0, "music", music, 0.5f, true));
    b.SetVolume(0, 0.25f);
    ASSERT_TRUE(b.Start(1, "other", other, 1.0f, true));
    gate.set_value();
    b.WaitUntilReady();
    EXPECT_EQ(Mix_PlayingMusic(), 1) << "the first long loop is the music stream";
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 4) << "at the volume it was given while waiting";
    // SDL_mixer plays music apart from its channels, so voice 0 sounds while channel 0 stays idle.
    // Whether a voice sounds can therefore not be read from its channel alone.
    EXPECT_EQ(Mix_Playing(0), 0) << "it takes no channel";
    EXPECT_EQ(Mix_Playing(1), 1) << "the second long loop decodes onto its channel";
    EXPECT_TRUE(b.IsSounding(0));
    // The same voice call has to reach the music volume now, not that of channel 0.
    b.SetVolume(0, 1.0f);
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME);

    // Stopping the voice also frees the stream, which lets voice 2 take it below, although voice 1
    // still loops on its channel.
    b.Stop(0);
    EXPECT_EQ(Mix_PlayingMusic(), 0);
    EXPECT_FALSE(b.IsSounding(0));
    ASSERT_TRUE(b.Start(2, "music", music, 1.0f, true)) << "the free stream goes to the next long loop";
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    EXPECT_EQ(Mix_Playing(2), 0);
    EXPECT_TRUE(b.IsSounding(2));
}

TEST(SdlMixerBackendTest, LoopWaitingForAMissingDevicePlaysSilently)
{
    std::string music = WriteWav(ClipDir("missing"), "music", 0.5f);
    std::promise<void> gate;
    auto missing = [](MixFormat&, std::string& error)
    {
        // This text reappears in brackets in the log line expected below.
        error = "none here";
        return false;
    };
    SdlMixerBackend b(kVoices, Gated(gate.get_future().share(), missing));
    ASSERT_TRUE(b.Start(0, "music", music, 1.0f, true));

    std::vector<std::string> lines;
    engine::Log::SetQuiet(true);
    // Set before the gate opens, since the failure is logged only after that.
    engine::Log::SetSink([&](const std::string& l) { lines.push_back(l); });
    gate.set_value();
    b.WaitUntilReady();
    // Ten seconds is twenty times the clip's length, so a loop that ended with its clip would be
    // caught here.
    b.Advance(10.0f);
    engine::Log::SetSink(nullptr);
    engine::Log::SetQuiet(false);
    EXPECT_EQ(lines, std::vector<std::string>{"audio: no sound device (none here), playing silently"});
    EXPECT_TRUE(b.IsSounding(0)) << "the loop goes on without a device";
    EXPECT_TRUE(b.Start(1, "music", music, 1.0f, false));
    // Without a device, time passes only through Advance: 0.4 s is still inside the 0.5 s clip,
    // and the next 0.2 s makes 0.6 s and ends it.
    b.Advance(0.4f);
    EXPECT_TRUE(b.IsSounding(1)) << "a one-shot lasts as long as its clip";
    b.Advance(0.2f);
    EXPECT_FALSE(b.IsSounding(1));
}

TEST(SdlMixerBackendTest, DecodedClipHasTheBytesTheMixerWouldLoad)
{
    ScopedAudioDriver driver("dummy");
    MixFormat format;
    std::string error;
    // Opens the device directly, without a backend, because Mix_LoadWAV converts to the format of
    // the open device. The test must then close it itself at the end.
    ASSERT_TRUE(SdlMixerBackend::DefaultDevice(kVoices)(format, error)) << error;
    // The device can match at most one of these rates, so at least two of them go through
    // resampling.
    for (uint32_t rate : {22050u, 44100u, 48000u})
    {
        std::string path = WriteWav(ClipDir("decode"), "tone" + std::to_string(rate), 0.3f, rate, true);
        uint32_t bytes = 0;
        engine::SampleBuffer decoded = engine::DecodeWav(path, format, bytes);
        Mix_Chunk* loaded = Mix_LoadWAV(path.c_str());
        ASSERT_TRUE(decoded && loaded) << rate;
        // Checked before the memory comparison, which would read past the shorter buffer if the
        // sizes differed.
        ASSERT_EQ(bytes, loaded->alen) << rate;
        EXPECT_EQ(std::memcmp(decoded.get(), loaded->abuf, bytes), 0) << rate;
        Mix_FreeChunk(loaded);
    }
    uint32_t bytes = 0;
    EXPECT_FALSE(engine::DecodeWav(ClipDir("decode") / "none.wav", format, bytes));
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

TEST(SdlMixerBackendTest, PreparedClipsAreDecodedAheadAndTheFirstPlayFindsThemReady)
{
    ScopedAudioDriver driver("dummy");
    std::filesystem::path dir = ClipDir("prepare");
    std::string wav = WriteWav(dir, "tick", 0.05f, 22050, true);
    // Long enough to be streamed, so preparing it must not fill memory with its samples.
    std::string longLoop = WriteWav(dir, "music", SdlMixerBackend::kStreamSeconds + 1.0f);
    {
        // Lives in its own block so that it is gone before the test opens the device again for the
        // comparison.
        SdlMixerBackend b(kVoices, SdlMixerBackend::DefaultDevice(kVoices));
        b.Prepare("click", TOPPLE_OGG_CLIP);
        b.Prepare("tick", wav);
        b.Prepare("music", longLoop);
        b.WaitUntilReady();
        // No path: a clip that was not prepared could not be loaded now.
        EXPECT_TRUE(b.Start(0, "click", "", 1.0f, false)) << "the Ogg clip decoded ahead";
        EXPECT_TRUE(b.Start(1, "tick", "", 1.0f, false)) << "the WAV clip decoded ahead";
        // As a one-shot it cannot use the music stream, and with no decoded samples and no path
        // there is nothing to play.
        EXPECT_FALSE(b.Start(2, "music", "", 1.0f, false)) << "a streamed clip is not decoded";
    }
    MixFormat format;
    std::string error;
    ASSERT_TRUE(SdlMixerBackend::DefaultDevice(kVoices)(format, error)) << error;
    uint32_t bytes = 0;
    engine::SampleBuffer decoded = engine::DecodeMixerClip(TOPPLE_OGG_CLIP, format, bytes);
    // Despite its name, Mix_LoadWAV also reads Ogg files, so it serves as the reference here too.
    Mix_Chunk* loaded = Mix_LoadWAV(TOPPLE_OGG_CLIP);
    ASSERT_TRUE(decoded && loaded);
    ASSERT_EQ(bytes, loaded->alen);
    EXPECT_EQ(std::memcmp(decoded.get(), loaded->abuf, bytes), 0);
    Mix_FreeChunk(loaded);
    EXPECT_FALSE(engine::DecodeMixerClip((dir / "none.ogg").string(), format, bytes));
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

TEST(SdlMixerBackendTest, PausedChannelsAndMusicHoldAndWhatStartsWhilePausedWaitsToo)
{
    std::filesystem::path dir = ClipDir("pause");
    // Over the streaming length, so the loop goes to the music stream and the short clip to a
    // channel; a pause has to reach both.
    float seconds = SdlMixerBackend::kStreamSeconds + 0.5f;
    std::string music = WriteWav(dir, "music", seconds, 22050, true);
    std::string tick = WriteWav(dir, "tick", 0.5f, 44100, true);
    ScopedAudioDriver driver("dummy");
    SdlMixerBackend b(kVoices, SdlMixerBackend::DefaultDevice(kVoices));
    // Needed before the starts below, as a one-shot asked for before the device is open is
    // dropped.
    b.WaitUntilReady();
    ASSERT_TRUE(b.Start(0, "music", music, 1.0f, true));
    ASSERT_TRUE(b.Start(1, "tick", tick, 1.0f, false));
    // SDL_mixer stamps a pause with SDL's milliseconds since start-up: a pause in the very first
    // millisecond would read as none (a game is never paused that early).
    while (SDL_GetTicks() == 0)
        SDL_Delay(1);

    b.SetPaused(true);
    EXPECT_EQ(Mix_PausedMusic(), 1);
    EXPECT_EQ(Mix_Paused(1), 1);
    // Started after the pause call, so the backend must remember the paused state and apply it to
    // new channels.
    ASSERT_TRUE(b.Start(2, "tick", tick, 1.0f, false));
    EXPECT_EQ(Mix_Paused(2), 1) << "a sound started while paused waits with the others";
    EXPECT_TRUE(b.IsSounding(1)) << "a paused voice is still taken";

    b.SetPaused(false);
    EXPECT_EQ(Mix_PausedMusic(), 0);
    // With -1, Mix_Paused returns the number of paused channels, so 0 also covers the one started
    // during the pause.
    EXPECT_EQ(Mix_Paused(-1), 0) << "every channel plays on";
    EXPECT_TRUE(b.IsSounding(2));
}
