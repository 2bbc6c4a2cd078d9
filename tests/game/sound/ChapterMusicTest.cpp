/*
 * Opens the shipped game scene once for each chapter name saved in the preferences, then checks
 * which clip the Music object holds, that it is playing, and that a looping play of it was
 * recorded before any other sound.
 */
#include "../level/ShippedGameScene.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/prefs/PrefStore.h"

namespace
{
struct ChapterMusicScene : game_scene::ShippedGameScene
{
};
} // namespace

TEST_F(ChapterMusicScene, EachChapterPlaysItsOwnTune)
{
    struct Case
    {
        const char* chapter;
        const char* tune;
    } cases[] = {{"Jungle", "music_jungle"}, {"", "music_jungle"}, {"Breakable", "music_breakable"},
                 {"Chrismas", "music_chrismas"}};
    for (const Case& c : cases)
    {
        e.GetPrefs().SetString("CurrentActiveChapter", c.chapter);
        // Cleared before Open(), because front() must be the first sound of this pass and not one
        // left by the chapter before.
        e.GetAudio().ClearPlayed();
        Open();
        auto* music = Find("Music")->GetComponent<engine::AudioSource>();
        EXPECT_EQ(music->clip.name, c.tune) << c.chapter;
        EXPECT_TRUE(music->IsPlaying()) << c.chapter;
        ASSERT_FALSE(e.GetAudio().GetPlayed().empty());
        EXPECT_EQ(e.GetAudio().GetPlayed().front().clip, c.tune) << "the tune is the scene's first sound";
        EXPECT_TRUE(e.GetAudio().GetPlayed().front().loop);
    }
}
