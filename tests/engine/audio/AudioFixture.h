#pragma once
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/AudioTypes.h"
#include "engine/runtime/Engine.h"
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace testing_support
{

/// Writes a silent 16-bit mono 22050 Hz WAV of `seconds` into `dir` as <name>.wav.
inline void WriteSilentWav(const std::filesystem::path& dir, const std::string& name, float seconds)
{
    std::filesystem::create_directories(dir);
    std::ofstream out(dir / (name + ".wav"), std::ios::binary);
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    uint32_t bytes = static_cast<uint32_t>(seconds * 22050) * 2;
    out.write("RIFF", 4), u32(36 + bytes), out.write("WAVEfmt ", 8), u32(16), u16(1), u16(1);
    u32(22050), u32(44100), u16(2), u16(16), out.write("data", 4), u32(bytes);
    out << std::string(bytes, '\0');
}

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
