/*
 * Plays sounds through AudioSource components and checks what the audio system recorded, which
 * voices are still busy and what the trace says. The fixture loads a scene first, as sources live
 * on scene objects. Time moves only through RunFrame, so clip lengths are checked by counting
 * frames of a sixtieth of a second. Tests that read a trace open it before the sounds and close it
 * before reading.
 */
#include "AudioFixture.h"
#include "engine/core/Scene.h"
#include "engine/core/Trace.h"
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using testing_support::MakeSource;

namespace
{
struct AudioSourceTest : ::testing::Test
{
    engine::Engine e{{}};
    AudioSourceTest() { e.LoadScene("Test"); }
    engine::AudioSystem& Audio() { return e.GetAudio(); }
};
} // namespace

TEST_F(AudioSourceTest, OneShotIsRecordedAndTracedWithScaledVolume)
{
    std::string tracePath = ::testing::TempDir() + "audio_oneshot_trace.jsonl";
    ASSERT_TRUE(engine::Trace::Get().Open(tracePath));
    engine::SceneObject* root = e.GetScene().CreateObject("Level");
    // The source's own clip differs from the one-shot's, so the record shows which of the two was
    // played.
    engine::AudioSource* s = MakeSource(e, "Bottle", "bottle_hit", false, 40, root);
    s->volume = 0.5f;
    s->PlayOneShot({"bottle_break"}, 0.8f);
    engine::Trace::Get().Close();

    ASSERT_EQ(Audio().GetPlayed().size(), 1u);
    const engine::PlayRecord& r = Audio().GetPlayed()[0];
    EXPECT_EQ(r.clip, "bottle_break");
    // The source's 0.5 times the call's 0.8.
    EXPECT_FLOAT_EQ(r.volume, 0.4f);
    EXPECT_EQ(r.priority, 40);
    EXPECT_FALSE(r.loop);
    EXPECT_FALSE(s->IsPlaying()) << "a one-shot is not the source's own clip";

    std::ifstream in(tracePath);
    std::string line, sound;
    // Keeps the last matching line; only one sound is played while the trace is open.
    while (std::getline(in, line))
        if (line.find("\"sound\"") != std::string::npos)
            sound = line;
    nlohmann::json j = nlohmann::json::parse(sound);
    EXPECT_EQ(j["clip"], "bottle_break");
    // Compared as a double, so the trace has to write a short 0.4 and not the float's longer
    // expansion.
    EXPECT_EQ(j["volume"], 0.4);
    EXPECT_EQ(j["source"], "Level/Bottle");
}

TEST_F(AudioSourceTest, SilencedPlaysAreStillRecordedAtVolumeZero)
{
    struct Case
    {
        float listener;
        bool mute;
        float expected;
    };
    // The third case is not silent: 0.7 times the listener's 0.5 gives 0.35, which shows that the
    // zeros come from the listener and the mute.
    for (Case c : {Case{0.0f, false, 0.0f}, Case{1.0f, true, 0.0f}, Case{0.5f, false, 0.35f}})
    {
        // Each round adds a source to the same scene; clearing the records makes entry 0 this
        // round's.
        Audio().ClearPlayed();
        Audio().SetListenerVolume(c.listener);
        engine::AudioSource* s = MakeSource(e, "Coin", "coin", false);
        s->volume = 0.7f;
        s->mute = c.mute;
        s->Play();
        ASSERT_EQ(Audio().GetPlayed().size(), 1u);
        EXPECT_FLOAT_EQ(Audio().GetPlayed()[0].volume, c.expected)
            << "listener " << c.listener << " mute " << c.mute;
        EXPECT_TRUE(s->IsPlaying());
    }
}

TEST_F(AudioSourceTest, PlayOnAwakeFollowsTheObjectOnAndOff)
{
    engine::RegisterAudioTypes();
    engine::SceneObject* music = e.GetScene().CreateObject("Music");
    auto* s = music->AddComponent<engine::AudioSource>("AudioSource");
    s->clip = {"music_jungle"};
    s->loop = true;
    // Switched off before Activate, so the hooks find an inactive object and nothing starts. The
    // source is made by hand because MakeSource turns playOnAwake off.
    music->SetActive(false);
    engine::Scene::Activate({music});
    EXPECT_TRUE(Audio().GetPlayed().empty());

    music->SetActive(true);
    ASSERT_EQ(Audio().GetPlayed().size(), 1u);
    EXPECT_TRUE(Audio().GetPlayed()[0].loop);
    e.RunFrame(1.0f / 60.0f);
    EXPECT_TRUE(s->IsPlaying()) << "a loop goes on over frames";

    s->PlayOneShot({"coin"});
    music->SetActive(false);
    EXPECT_FALSE(s->IsPlaying());
    EXPECT_EQ(Audio().CountBusyVoices(), 0) << "switching off stops one-shots too";
    s->Play();
    // The two records are the music's start and the coin; the Play just above added none.
    EXPECT_EQ(Audio().GetPlayed().size(), 2u) << "a switched-off source does not play";
    music->SetActive(true);
    // Switching on starts the clip again, without a call to Play.
    EXPECT_TRUE(s->IsPlaying());
}

TEST_F(AudioSourceTest, OneShotEndsAfterItsClipLength)
{
    std::filesystem::path dir = testing_support::OwnTempDir();
    // 0.1 s is six frames: after three the clip is half done, and after seven it is over, with one
    // frame to spare for rounding.
    testing_support::WriteSilentWav(dir, "short", 0.1f);
    // Set before Play, so that the length can come from the file just written.
    Audio().SetClipDirectory(dir.string());
    engine::AudioSource* s = MakeSource(e, "Button", "short", false);
    s->Play();
    for (int i = 0; i < 3; ++i)
        e.RunFrame(1.0f / 60.0f);
    EXPECT_TRUE(s->IsPlaying());
    for (int i = 0; i < 4; ++i)
        e.RunFrame(1.0f / 60.0f);
    EXPECT_FALSE(s->IsPlaying());
    EXPECT_EQ(Audio().CountBusyVoices(), 0);
}

TEST_F(AudioSourceTest, DestroyedSourceStopsItsLoop)
{
    engine::AudioSource* s = MakeSource(e, "Fuse", "tnt_fuse", true);
    s->Play();
    // A loop has no end of its own, so only the destruction can bring the count to zero.
    e.GetScene().Destroy(s->GetSceneObject());
    e.RunFrame(1.0f / 60.0f);
    EXPECT_EQ(Audio().CountBusyVoices(), 0);
}

TEST_F(AudioSourceTest, PausedSoundsDoNotRunOutAndGoOnWhenResumed)
{
    std::filesystem::path dir = testing_support::OwnTempDir();
    testing_support::WriteSilentWav(dir, "short", 0.1f);
    Audio().SetClipDirectory(dir.string());
    engine::AudioSource* s = MakeSource(e, "Button", "short", false);
    s->Play();
    // One sound starts before the pause and one during it, so both ways into the paused state are
    // covered.
    Audio().SetPaused(true);
    engine::AudioSource* late = MakeSource(e, "Late", "short", false);
    late->Play();
    // Twenty frames are about 0.33 s, over three times the clip's length.
    for (int i = 0; i < 20; ++i)
        e.RunFrame(1.0f / 60.0f);
    EXPECT_TRUE(s->IsPlaying()) << "no time passes for a paused sound";
    EXPECT_TRUE(late->IsPlaying());
    Audio().SetPaused(false);
    for (int i = 0; i < 7; ++i)
        e.RunFrame(1.0f / 60.0f);
    EXPECT_EQ(Audio().CountBusyVoices(), 0) << "both ran out after their 0.1 s";
}

TEST_F(AudioSourceTest, EachGroupFollowsItsOwnVolumeAndALoopTracesWhatIsHeard)
{
    std::string tracePath = ::testing::TempDir() + "audio_group_trace.jsonl";
    ASSERT_TRUE(engine::Trace::Get().Open(tracePath));
    Audio().SetGroupVolume(engine::AudioGroup::Music, 0.4f);
    Audio().SetGroupVolume(engine::AudioGroup::Effects, 0.8f);
    engine::AudioSource* music = MakeSource(e, "Music", "music_menu", true);
    // Set before Play, so that the first record already follows the music group. The effect below
    // keeps the default group.
    music->group = engine::AudioGroup::Music;
    music->volume = 0.5f;
    music->Play();
    engine::AudioSource* effect = MakeSource(e, "Ball", "coin", false);
    effect->Play();
    ASSERT_EQ(Audio().GetPlayed().size(), 2u);
    // The music is 0.5 times its group's 0.4; the effect has its full volume times 0.8.
    EXPECT_FLOAT_EQ(Audio().GetPlayed()[0].volume, 0.2f);
    EXPECT_FLOAT_EQ(Audio().GetPlayed()[1].volume, 0.8f);
    // Moving one group's volume changes what the music sounds at, not the effects' volume.
    Audio().SetGroupVolume(engine::AudioGroup::Effects, 0.1f);
    // The music now sounds at 0.5 times 1.0, and the listener's 0 on the next line takes it to
    // 0.0, which gives the two "volume" lines expected below.
    Audio().SetGroupVolume(engine::AudioGroup::Music, 1.0f);
    Audio().SetListenerVolume(0.0f);
    engine::Trace::Get().Close();

    std::ifstream in(tracePath);
    std::vector<std::string> heard;
    for (std::string line; std::getline(in, line);)
    {
        nlohmann::json j = nlohmann::json::parse(line);
        if (j["ev"] == "sound" || j["ev"] == "volume")
            heard.push_back(j["ev"].get<std::string>() + " " + j["clip"].get<std::string>() + " " +
                            j["volume"].dump());
    }
    // The coin has no "volume" line, though its group and the listener both changed: only the loop
    // traces such changes. The order is the order in which things happened.
    EXPECT_EQ(heard, (std::vector<std::string>{"sound music_menu 0.2", "sound coin 0.8", "volume music_menu 0.5",
                                               "volume music_menu 0.0"}));
}
