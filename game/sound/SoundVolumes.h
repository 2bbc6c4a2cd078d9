#pragma once

namespace engine
{
class AudioSystem;
class IPrefStore;
class Scene;
} // namespace engine

namespace game
{

/// The player's two volumes, saved as steps of a tenth: "MusicVolume" and "EffectsVolume", 0
/// (silent) to kVolumeSteps (full); a key never written reads as full, and a saved value outside
/// the range is brought into it. They come on top of the sound switch ("Music"), which still mutes
/// everything.
constexpr int kVolumeSteps = 10;

int GetMusicVolumeStep(engine::IPrefStore& store);
int GetEffectsVolumeStep(engine::IPrefStore& store);
/// Saves the step (brought into 0..kVolumeSteps) and applies it to the sounds at once.
void SetMusicVolumeStep(const engine::Scene& scene, int step);
void SetEffectsVolumeStep(const engine::Scene& scene, int step);

/// Gives the audio system the saved volumes and the sound switch: called before a run's first
/// scene is built, so that the first sounds (the music) already sound, and are traced, as heard.
void ApplySoundSettings(engine::IPrefStore& store, engine::AudioSystem& audio);

} // namespace game
