/*
 * Enters the chapter music and the settings panel in the engine's shared type registry, so that
 * their clips, references and button handlers can be reached by string name.
 */
#include "game/sound/SoundTypes.h"
#include "engine/core/TypeRegistry.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/sound/ChapterMusic.h"
#include "game/sound/SettingsPanel.h"

namespace game
{

void RegisterSoundTypes()
{
    engine::TypeRegistry& r = engine::TypeRegistry::Get();
    // Has no operations, since the music starts from OnEnable alone.
    r.Register<ChapterMusic>("ChapterMusic")
        .Field("Jungle", &ChapterMusic::Jungle)
        .Field("Breakable", &ChapterMusic::Breakable)
        .Field("Chrismas", &ChapterMusic::Chrismas);
    // The five operations are the panel's public button handlers; Show and Click are private and
    // run only from inside the class. The field "click" is the audio source, not the method of
    // nearly the same name.
    r.Register<SettingsPanel>("SettingsPanel")
        .Field("musicBar", &SettingsPanel::musicBar)
        .Field("effectsBar", &SettingsPanel::effectsBar)
        .Field("musicText", &SettingsPanel::musicText)
        .Field("effectsText", &SettingsPanel::effectsText)
        .Field("soundOn", &SettingsPanel::soundOn)
        .Field("soundOff", &SettingsPanel::soundOff)
        .Field("music", &SettingsPanel::music)
        .Field("click", &SettingsPanel::click)
        .Op("MusicUp", &SettingsPanel::MusicUp)
        .Op("MusicDown", &SettingsPanel::MusicDown)
        .Op("EffectsUp", &SettingsPanel::EffectsUp)
        .Op("EffectsDown", &SettingsPanel::EffectsDown)
        .Op("ToggleSound", &SettingsPanel::ToggleSound);
}

} // namespace game
