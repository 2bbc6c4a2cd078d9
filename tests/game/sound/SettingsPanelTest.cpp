// The sound settings as a player meets them: opened from the level's pause panel (and the menu's
// top bar), two volumes saved and heard apart, the sound switch, and the pause panel's restart.
#include "../GameEngine.h"
#include "../level/ShippedGameScene.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/input/InputSystem.h"
#include "engine/prefs/PrefStore.h"
#include "engine/ui/Text.h"
#include "game/sound/SoundVolumes.h"
#include "engine/runtime/ContentInstall.h"

namespace
{

using engine::AudioGroup;

// Taps objects by their path and reads the result back in three places: the saved step, the
// applied group volume and the recorded plays. Keeping them apart lets a test tell a step that was
// saved from one that was also applied and heard.
struct Settings : game_scene::ShippedGameScene
{
    engine::AudioSystem& Audio() { return e.GetAudio(); }
    engine::IPrefStore& Prefs() { return e.GetPrefs(); }
    // Goes by way of the pause button, so the game stands still and the pause panel stays open
    // beneath the settings.
    void OpenFromPause()
    {
        Tap("Canvas/PauseButton");
        Tap("Canvas/PausePanel/SettingsButton");
    }
    void TapTimes(const std::string& path, int n)
    {
        for (int i = 0; i < n; ++i)
            Tap(path);
    }
    std::string TextOf(const std::string& path) { return Find(path)->GetComponent<engine::Text>()->GetText(); }
    /// The volume the last play of `clip` was heard at.
    float LastHeard(const std::string& clip)
    {
        // Stays -1 when the clip was never played, a value no expected volume can match. The plays
        // are recorded oldest first and each match overwrites the one before, so the last play
        // wins.
        float v = -1.0f;
        for (const engine::PlayRecord& r : Audio().GetPlayed())
            if (r.clip == clip)
                v = r.volume;
        return v;
    }
};

} // namespace

TEST_F(Settings, TheTwoVolumesAreSavedAndHeardApart)
{
    OpenFromPause();
    ASSERT_TRUE(Shown("SettingsPanel"));
    EXPECT_TRUE(Shown("Canvas/PausePanel")) << "the settings open over the pause panel";
    EXPECT_EQ(TextOf("SettingsPanel/Music/Value"), "100%") << "a fresh install plays at full volume";
    // Steps are tenths of full volume: from 10, three taps down save 7, shown as 70% and applied
    // as 0.7, and five taps down save 5, shown as 50%.
    TapTimes("SettingsPanel/Music/Down", 3);
    TapTimes("SettingsPanel/Effects/Down", 5);

    EXPECT_EQ(Prefs().GetInt("MusicVolume"), 7);
    EXPECT_EQ(Prefs().GetInt("EffectsVolume"), 5);
    EXPECT_EQ(TextOf("SettingsPanel/Music/Value"), "70%");
    EXPECT_EQ(TextOf("SettingsPanel/Effects/Value"), "50%");
    EXPECT_FLOAT_EQ(Audio().GetGroupVolume(AudioGroup::Music), 0.7f);
    EXPECT_FLOAT_EQ(Audio().GetGroupVolume(AudioGroup::Effects), 0.5f);
    // The click's own 0.8 times the group's 0.5 gives 0.4. The last click belongs to the fifth tap
    // on Effects, so that tap's new volume already holds for its own click; the step before would
    // give 0.8 * 0.6.
    EXPECT_FLOAT_EQ(LastHeard("click"), 0.8f * 0.5f) << "the panel's click sounds at the effects volume";

    // Saved: a new run starts with them (the app applies them before its first scene).
    Audio().SetGroupVolume(AudioGroup::Music, 1.0f);
    // Both groups are back at full here, so the volumes heard below have to come from the saved
    // steps 7 and 5.
    Audio().SetGroupVolume(AudioGroup::Effects, 1.0f);
    game::ApplySoundSettings(Prefs(), Audio());
    Audio().ClearPlayed();
    Open();
    EXPECT_FLOAT_EQ(LastHeard(Find("Music")->GetComponent<engine::AudioSource>()->clip.name), 0.5f * 0.7f)
        << "the music's first sound is heard at the music volume";
    // The win is heard at 0.5 where the music group stands at 0.7, which shows that it plays in
    // the effects group.
    Gm().isGameCompleted = true; // a win's sound is an effect
    Frame();
    EXPECT_FLOAT_EQ(LastHeard("win"), 0.5f);
}

TEST_F(Settings, StepsStayBetweenSilentAndFull)
{
    // Three taps up from a full 10 leave 10, and fourteen taps down reach 0 after ten and stay
    // there for the other four.
    struct Case
    {
        const char* button;
        int taps;
        const char* key;
        int saved;
    } cases[] = {{"SettingsPanel/Music/Up", 3, "MusicVolume", 10},
                 {"SettingsPanel/Effects/Down", 14, "EffectsVolume", 0}};
    OpenFromPause();
    for (const Case& c : cases)
    {
        TapTimes(c.button, c.taps);
        EXPECT_EQ(Prefs().GetInt(c.key), c.saved) << c.button;
    }
    EXPECT_EQ(Audio().GetGroupVolume(AudioGroup::Effects), 0.0f);
    // A saved value from elsewhere is brought into the range.
    Prefs().SetInt("MusicVolume", 99);
    // Both values go straight into the store, past the buttons, so the getters themselves have to
    // bring them into range: 99 reads as 10 and -4 as 0.
    Prefs().SetInt("EffectsVolume", -4);
    EXPECT_EQ(game::GetMusicVolumeStep(Prefs()), 10);
    EXPECT_EQ(game::GetEffectsVolumeStep(Prefs()), 0);
}

TEST_F(Settings, TheSoundSwitchMutesAtOnceAndKeepsItsKey)
{
    OpenFromPause();
    Tap("SettingsPanel/Sound");
    // The key is stored the other way round from its name: 1 means the sound is off and 0 means it
    // is on.
    EXPECT_EQ(Prefs().GetInt("Music"), 1);
    EXPECT_EQ(Audio().GetListenerVolume(), 0.0f);
    // The Music object is switched off as well, not just made silent by the listener volume.
    EXPECT_FALSE(Shown("Music"));
    EXPECT_TRUE(Shown("SettingsPanel/Sound/Off"));
    EXPECT_FALSE(Shown("SettingsPanel/Sound/On"));
    Tap("SettingsPanel/Sound");
    EXPECT_EQ(Prefs().GetInt("Music"), 0);
    EXPECT_EQ(Audio().GetListenerVolume(), 1.0f);
    EXPECT_TRUE(Shown("Music"));
    EXPECT_TRUE(Shown("SettingsPanel/Sound/On"));
}

TEST_F(Settings, DoneAndBackGoBackToThePausePanel)
{
    // Both ways out run in the same scene. The tap on Resume at the end of a pass closes the pause
    // panel, so that the next pass can open it again.
    for (bool back : {false, true})
    {
        OpenFromPause();
        if (back)
            Back();
        else
            Tap("SettingsPanel/Close");
        EXPECT_FALSE(Shown("SettingsPanel"));
        EXPECT_TRUE(Shown("Canvas/PausePanel"));
        EXPECT_EQ(TimeScale(), 0.0f) << "still paused";
        Tap("Canvas/PausePanel/ResumeButton");
    }
}

TEST_F(Settings, RestartFromThePausePanelStartsTheLevelAgain)
{
    // A ball is shot first so that it has left x = -7; otherwise the position check at the end
    // would hold even if nothing had been restarted.
    Aim();
    Pointer(game_scene::Kind::Release, game_scene::kPullTo);
    Frames(30);
    ASSERT_NE(BallBody().GetPosition().x, -7.0f);
    Tap("Canvas/PauseButton");
    Tap("Canvas/PausePanel/RestartButton");
    Frame();
    EXPECT_EQ(TimeScale(), 1.0f);
    EXPECT_FALSE(Shown("Canvas/PausePanel"));
    EXPECT_EQ(Gm().ballCounter, 0);
    EXPECT_NEAR(BallBody().GetPosition().x, -7.0f, 1e-3f) << "the first ball waits in the sling again";
}

TEST(MenuSettings, TheTopBarOpensTheSettings)
{
    // The fixture above opens the game scene, so this test sets up an engine of its own to load
    // the main menu.
    engine::ContentLibrary content{TOPPLE_SOURCE_DIR "/content"};
    game_test::GameEngine e;
    engine::RegisterEngineTypes();
    game::RegisterGameTypes();
    engine::Log::SetQuiet(true);
    engine::InstallContent(content, e);
    e.LoadScene("MainMenu");
    e.RunFrame(1.0f / 60.0f);
    engine::Vec2 at = e.GetScene().Find("Canvas/Hud/SettingsButton")->GetComponent<engine::Widget>()->GetScreenCenter();
    // Press and release are queued together at the button's centre, and the one frame that follows
    // takes both as a tap.
    e.GetInput().Queue({engine::InputSystem::Kind::Press, at});
    e.GetInput().Queue({engine::InputSystem::Kind::Release, at});
    e.RunFrame(1.0f / 60.0f);
    EXPECT_TRUE(e.GetScene().Find("SettingsPanel")->IsActiveInHierarchy());
}

TEST_F(Settings, ClearingTheProgressBringsTheVolumesBackToFull)
{
    OpenFromPause();
    // The taps save a step of 6 first, so that the missing key and the full volume below are the
    // work of the clearing.
    TapTimes("SettingsPanel/Music/Down", 4);
    Gm().ClearPlayerPref();
    Frame();
    EXPECT_FALSE(Prefs().HasKey("MusicVolume"));
    EXPECT_EQ(Audio().GetGroupVolume(AudioGroup::Music), 1.0f);
}
