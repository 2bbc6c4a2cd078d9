#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace engine
{
class AudioSource;
class Image;
class Text;
} // namespace engine

namespace game
{

/// The sound settings panel of the menu and of the level's pause panel: the music and the effects
/// volume, each in tenths with a minus and a plus button and a bar, and the sound switch that
/// mutes everything ("Music", as the menu's switch always did). Every change is saved at once
/// and heard at once; the panel's own click sounds at the effects volume just set.
class SettingsPanel : public engine::Behaviour
{
public:
    using ObjectRef = engine::Ref<engine::SceneObject>;

    engine::Ref<engine::Image> musicBar, effectsBar; ///< filled to the volume
    engine::Ref<engine::Text> musicText, effectsText; ///< the volume in percent
    ObjectRef soundOn, soundOff; ///< the switch's two icons
    ObjectRef music;             ///< the scene's music, off while the sound is switched off
    engine::Ref<engine::AudioSource> click;

    /// Shows the saved values (the panel opens).
    void OnEnable() override;

    void MusicUp();
    void MusicDown();
    void EffectsUp();
    void EffectsDown();
    /// The sound switch: "Music" 1 (off) becomes 0, anything else becomes 1, reported as
    /// "MusicOnClicked" after the write or "MusicOffClicked" before it, as the menu's switch does;
    /// unlike it, the mute is applied at once.
    void ToggleSound();

private:
    void Show();
    void Click();
};

} // namespace game
