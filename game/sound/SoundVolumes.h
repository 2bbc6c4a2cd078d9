#pragma once

namespace game
{

/// The player's two volumes, saved as steps of a tenth: "MusicVolume" and "EffectsVolume", 0
/// (silent) to kVolumeSteps (full); a key never written reads as full, and a saved value outside
/// the range is brought into it. They come on top of the sound switch ("Music"), which still mutes
/// everything.
constexpr int kVolumeSteps = 10;

int GetMusicVolumeStep();
int GetEffectsVolumeStep();
/// Saves the step (brought into 0..kVolumeSteps) and applies it to the sounds at once.
void SetMusicVolumeStep(int step);
void SetEffectsVolumeStep(int step);

/// Gives the audio system the saved volumes and the sound switch: called before a run's first
/// scene is built, so that the first sounds (the music) already sound, and are traced, as heard.
void ApplySoundSettings();

} // namespace game
