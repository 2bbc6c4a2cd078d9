/*
 * Runs the sound settings panel: a button handler reads a saved value, writes the changed one,
 * then redraws the panel and plays the click. The panel keeps no copy of the volumes or the
 * switch, so Show rebuilds the display from the saved values. The write must come before Show and
 * Click, or the bar would show the old step and the click would sound at the old volume.
 */
#include "game/sound/SettingsPanel.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Scene.h"
#include "engine/device/Device.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/progress/PlayerPrefManager.h"
#include "game/sound/SoundVolumes.h"
#include <string>

namespace game
{

namespace
{
void Switch(const SettingsPanel::ObjectRef& ref, bool on)
{
    if (engine::SceneObject* o = ref.Get())
        o->SetActive(on);
}

void ShowStep(engine::Image* bar, engine::Text* text, int step)
{
    if (bar)
        bar->SetFillAmount(static_cast<float>(step) / static_cast<float>(kVolumeSteps));
    // Multiplying first keeps the integer division exact: step 7 gives 700 / 10 = 70, whereas 7 /
    // 10 would already be 0.
    if (text)
        text->SetText(std::to_string(step * 100 / kVolumeSteps) + "%");
}

void Report(const engine::Scene& scene, const std::string& name)
{
    scene.GetDevice().ReportEvent(name);
}
} // namespace

void SettingsPanel::OnEnable()
{
    Show();
}

void SettingsPanel::Show()
{
    ShowStep(musicBar.Get(), musicText.Get(), GetMusicVolumeStep(GetScene().GetPrefs()));
    ShowStep(effectsBar.Get(), effectsText.Get(), GetEffectsVolumeStep(GetScene().GetPrefs()));
    bool off = PlayerPrefManager::GetMusic() != 0;
    Switch(soundOn, !off);
    Switch(soundOff, off);
}

void SettingsPanel::Click()
{
    if (engine::AudioSource* s = click.Get())
        s->Play();
}

void SettingsPanel::MusicUp()
{
    // No range check is needed here: at step 10 this asks for 11, which the setter brings back to
    // 10.
    SetMusicVolumeStep(GetScene(), GetMusicVolumeStep(GetScene().GetPrefs()) + 1);
    Show();
    Click();
}

void SettingsPanel::MusicDown()
{
    // Likewise, step 0 asks for -1 and stays at 0.
    SetMusicVolumeStep(GetScene(), GetMusicVolumeStep(GetScene().GetPrefs()) - 1);
    Show();
    Click();
}

void SettingsPanel::EffectsUp()
{
    SetEffectsVolumeStep(GetScene(), GetEffectsVolumeStep(GetScene().GetPrefs()) + 1);
    Show();
    Click();
}

void SettingsPanel::EffectsDown()
{
    SetEffectsVolumeStep(GetScene(), GetEffectsVolumeStep(GetScene().GetPrefs()) - 1);
    Show();
    Click();
}

void SettingsPanel::ToggleSound()
{
    // `on` is the state being switched to, not the present one: a saved 1 makes it true, so 0 is
    // written, the listener goes to 1 and the music object is switched on.
    bool on = PlayerPrefManager::GetMusic() == 1;
    if (!on)
        Report(GetScene(), "MusicOffClicked");
    PlayerPrefManager::SetMusic(on ? 0 : 1);
    GetScene().GetAudio().SetListenerVolume(on ? 1.0f : 0.0f);
    Switch(music, on);
    Show();
    if (on)
        Report(GetScene(), "MusicOnClicked");
    Click();
}

} // namespace game
