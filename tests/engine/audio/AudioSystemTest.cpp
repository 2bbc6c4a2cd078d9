/*
 * Plays sources through a whole Engine to check three things: which voice is dropped when the pool
 * is full, that the mixer backend writes the same sound trace as the headless one, and that a
 * missing device costs one log line and nothing else. Clips reach the AudioSystem through
 * EngineServices, which takes ownership of it before the engine is built. The trace and the log
 * are process-wide, so each test closes or resets what it opened there.
 */
#include "AudioFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include <cstdlib>
#include <gtest/gtest.h>
#include <sstream>

using engine::AudioSystem;
using testing_support::MakeSource;
using testing_support::ScopedAudioDriver;

TEST(AudioSystemTest, LeastImportantVoiceGivesWayWhenVoicesRunOut)
{
    engine::Engine e{{}};
    e.LoadScene("Test");
    engine::AudioSource* low = MakeSource(e, "Low", "music_menu", true, 200);
    low->Play();
    std::vector<engine::AudioSource*> busy;
    // Starts at 1 because the first source already holds a voice; together they fill the pool
    // exactly.
    for (int i = 1; i < AudioSystem::kVoices; ++i)
    {
        busy.push_back(MakeSource(e, "Busy" + std::to_string(i), "chain_hit", true, 128));
        busy.back()->Play();
    }
    ASSERT_EQ(e.GetAudio().CountBusyVoices(), AudioSystem::kVoices);

    // A lower number is more important: 10 beats 200, so the newcomer takes that voice and leaves
    // one voice at 10 and the others at 128.
    engine::AudioSource* important = MakeSource(e, "Important", "tnt_explosion", true, 10);
    important->Play();
    EXPECT_TRUE(important->IsPlaying());
    EXPECT_FALSE(low->IsPlaying()) << "the highest priority number is dropped";

    // 250 is above each number now playing, so the newcomer itself is refused. The attempt is
    // still recorded in the play history, marked as dropped.
    engine::AudioSource* minor = MakeSource(e, "Minor", "click", true, 250);
    minor->Play();
    EXPECT_FALSE(minor->IsPlaying()) << "a sound less important than all others does not play";
    EXPECT_TRUE(e.GetAudio().GetPlayed().back().dropped);

    engine::AudioSource* equal = MakeSource(e, "Equal", "coin", true, 128);
    equal->Play();
    EXPECT_TRUE(equal->IsPlaying());
    EXPECT_FALSE(busy.front()->IsPlaying()) << "among equals the oldest gives way";
    EXPECT_TRUE(busy.back()->IsPlaying());
}

namespace
{
/// The trace of a short play sequence run on an audio system.
std::string TraceOf(std::unique_ptr<AudioSystem> audio, const std::string& clipDir, const std::string& path)
{
    // Must come before the move below, which leaves this pointer empty.
    audio->SetClipDirectory(clipDir);
    engine::EngineServices services;
    services.audio = std::move(audio);
    engine::Engine e{std::move(services)};
    e.LoadScene("Test");
    // The clock is set before the trace opens, so both runs count from the same frame and time.
    engine::Trace::Get().SetNow(0, 0.0);
    EXPECT_TRUE(engine::Trace::Get().Open(path));
    engine::AudioSource* s = MakeSource(e, "Ball", "thump", true);
    s->Play();
    s->PlayOneShot({"thump"}, 0.25f);
    e.GetAudio().SetListenerVolume(0.0f);
    s->PlayOneShot({"missing"});
    // Three frames add up to 0.05 s, the full length of the clip the caller wrote, yet the looping
    // source must still be playing.
    for (int i = 0; i < 3; ++i)
        e.RunFrame(1.0f / 60.0f);
    EXPECT_TRUE(s->IsPlaying()) << "the loop sounds";
    s->GetSceneObject()->SetActive(false);
    // Closed before the file is read back, so the text is complete.
    engine::Trace::Get().Close();
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}
} // namespace

TEST(AudioSystemTest, MixerBackendTracesExactlyLikeHeadless)
{
    std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / "audio_mixer_clips";
    testing_support::WriteSilentWav(dir, "thump", 0.05f);
    engine::Log::SetQuiet(true);
    std::string headless = TraceOf(AudioSystem::CreateHeadless(), dir.string(), dir.string() + "/h.jsonl");
    ScopedAudioDriver driver("dummy");
    std::string mixer = TraceOf(AudioSystem::CreateSdl(), dir.string(), dir.string() + "/m.jsonl");
    engine::Log::SetQuiet(false);
    EXPECT_NE(headless.find("\"sound\""), std::string::npos);
    // Compared from the first sound entry on; whatever precedes it may differ between the
    // backends.
    EXPECT_EQ(mixer.substr(mixer.find("\"sound\"")), headless.substr(headless.find("\"sound\"")));
}

TEST(AudioSystemTest, NoDeviceLogsOnceAndPlaysSilently)
{
    ScopedAudioDriver driver("no_such_driver");
    std::vector<std::string> lines;
    engine::Log::SetQuiet(true);
    // Installed before the audio system is created, so a line logged while the device is being
    // opened is counted too.
    engine::Log::SetSink(
        [&](const std::string& l)
        {
            // Searching backwards from position 0 can match only at the start, which makes this a
            // prefix test.
            if (l.rfind("audio:", 0) == 0)
                lines.push_back(l);
        });
    engine::EngineServices services;
    services.audio = AudioSystem::CreateSdl();
    services.audio->WaitForDevice();
    engine::Engine e{std::move(services)};
    e.LoadScene("Test");
    engine::AudioSource* s = MakeSource(e, "Music", "music_menu", true);
    s->Play();
    e.RunFrame(1.0f / 60.0f);
    // The sink refers to a local vector, so it is removed before that vector goes away.
    engine::Log::SetSink(nullptr);
    engine::Log::SetQuiet(false);
    EXPECT_EQ(lines.size(), 1u);
    EXPECT_TRUE(s->IsPlaying());
}
