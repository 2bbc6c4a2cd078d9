// The limiter on the real mixer's output: SDL's disk driver writes what the device would get.
#include "AudioFixture.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/PeakLimiter.h"
#include "engine/audio/SdlMixerBackend.h"
#include <SDL.h>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

using testing_support::ScopedAudioDriver;

TEST(MixedOutputLimitTest, SixteenLoudVoicesAtOnceNeverReachFullScale)
{
    std::filesystem::path dir = testing_support::OwnTempDir();
    // A quarter of full scale each: sixteen add up to four times full scale.
    std::string tone = testing_support::WriteWav(dir, "tone", 1.0f, 44100, true);
    std::string recording = (dir / "mix.raw").string();
    ScopedAudioDriver driver("disk");
    setenv("SDL_DISKAUDIOFILE", recording.c_str(), 1);
    {
        engine::SdlMixerBackend mixer(engine::AudioSystem::kVoices,
                                      engine::SdlMixerBackend::DefaultDevice(engine::AudioSystem::kVoices));
        mixer.WaitUntilReady();
        for (int v = 0; v < engine::AudioSystem::kVoices; ++v)
            ASSERT_TRUE(mixer.Start(v, "tone", tone, 1.0f, false));
        std::this_thread::sleep_for(std::chrono::milliseconds(250)); // the disk driver keeps real time
    }
    unsetenv("SDL_DISKAUDIOFILE");

    std::ifstream in(recording, std::ios::binary);
    std::vector<float> samples;
    for (float s; in.read(reinterpret_cast<char*>(&s), sizeof s);)
        samples.push_back(s);
    ASSERT_GT(samples.size(), 4096u) << "some blocks were written";
    float peak = 0.0f;
    for (float s : samples)
        peak = std::max(peak, std::abs(s));
    EXPECT_LE(peak, engine::PeakLimiter::kCeiling);
    EXPECT_GT(peak, 0.9f) << "limited, not silenced";
}
