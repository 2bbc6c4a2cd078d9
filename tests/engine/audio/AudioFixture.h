#pragma once
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/AudioTypes.h"
#include "engine/core/Scene.h"
#include "engine/runtime/Engine.h"
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <fstream>
#include <numbers>
#include <string>

namespace testing_support
{

/// A folder of the running test's own: ctest runs tests side by side, and two writing the same
/// clip file would read each other's half-written bytes.
inline std::filesystem::path OwnTempDir()
{
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    return std::filesystem::path(::testing::TempDir()) /
           (std::string(test->test_suite_name()) + "." + test->name());
}

/// Writes a 16-bit mono WAV of `seconds` at `rate` into `dir` as <name>.wav: a 440 Hz tone, or
/// silence; returns its path.
inline std::string WriteWav(const std::filesystem::path& dir, const std::string& name, float seconds,
                            uint32_t rate = 22050, bool tone = false)
{
    std::filesystem::create_directories(dir);
    std::filesystem::path path = dir / (name + ".wav");
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    uint32_t samples = static_cast<uint32_t>(seconds * static_cast<float>(rate));
    out.write("RIFF", 4), u32(36 + samples * 2), out.write("WAVEfmt ", 8), u32(16), u16(1), u16(1);
    u32(rate), u32(rate * 2), u16(2), u16(16), out.write("data", 4), u32(samples * 2);
    for (uint32_t i = 0; i < samples; ++i)
    {
        double wave = tone ? 8000.0 * std::sin(2.0 * std::numbers::pi * 440.0 * i / rate) : 0.0;
        u16(static_cast<uint16_t>(static_cast<int16_t>(wave)));
    }
    return path.string();
}

/// Writes a silent 16-bit mono 22050 Hz WAV of `seconds` into `dir` as <name>.wav.
inline void WriteSilentWav(const std::filesystem::path& dir, const std::string& name, float seconds)
{
    WriteWav(dir, name, seconds);
}

/// Sets SDL's audio driver for the scope (SDL reads it when its audio starts).
struct ScopedAudioDriver
{
    explicit ScopedAudioDriver(const char* name) { setenv("SDL_AUDIODRIVER", name, 1); }
    ~ScopedAudioDriver() { unsetenv("SDL_AUDIODRIVER"); }
};

/// Adds an active object (under `parent` if given) with an AudioSource playing `clip`; hooks run.
inline engine::AudioSource* MakeSource(engine::Engine& e, const std::string& name, const std::string& clip,
                                       bool loop, int priority = 128, engine::SceneObject* parent = nullptr)
{
    engine::RegisterAudioTypes();
    engine::SceneObject* o = e.GetScene().CreateObject(name, parent);
    auto* s = o->AddComponent<engine::AudioSource>("AudioSource");
    s->clip = {clip};
    s->loop = loop;
    s->priority = priority;
    s->playOnAwake = false;
    engine::Scene::Activate({o});
    return s;
}

} // namespace testing_support
