#include "game/sound/SettingsPanel.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/runtime/Engine.h"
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
    if (text)
        text->SetText(std::to_string(step * 100 / kVolumeSteps) + "%");
}

void Report(const std::string& name)
{
    engine::Engine::Current().GetDevice().ReportEvent(name);
}
} // namespace

void SettingsPanel::OnEnable()
{
    Show();
}

void SettingsPanel::Show()
{
    ShowStep(musicBar.Get(), musicText.Get(), GetMusicVolumeStep());
    ShowStep(effectsBar.Get(), effectsText.Get(), GetEffectsVolumeStep());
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
    SetMusicVolumeStep(GetMusicVolumeStep() + 1);
    Show();
    Click();
}

void SettingsPanel::MusicDown()
{
    SetMusicVolumeStep(GetMusicVolumeStep() - 1);
    Show();
    Click();
}

void SettingsPanel::EffectsUp()
{
    SetEffectsVolumeStep(GetEffectsVolumeStep() + 1);
    Show();
    Click();
}

void SettingsPanel::EffectsDown()
{
    SetEffectsVolumeStep(GetEffectsVolumeStep() - 1);
    Show();
    Click();
}

void SettingsPanel::ToggleSound()
{
    bool on = PlayerPrefManager::GetMusic() == 1;
    if (!on)
        Report("MusicOffClicked");
    PlayerPrefManager::SetMusic(on ? 0 : 1);
    engine::Engine::Current().GetAudio().SetListenerVolume(on ? 1.0f : 0.0f);
    Switch(music, on);
    Show();
    if (on)
        Report("MusicOnClicked");
    Click();
}

} // namespace game
