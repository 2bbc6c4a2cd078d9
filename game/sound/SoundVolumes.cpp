/*
 * Keeps the two volumes as whole steps in the preference store and hands them to the audio system
 * as fractions from 0 to 1. The setters share Save, which stores and applies a step together;
 * ApplySoundSettings applies what is already stored, without writing.
 */
#include "game/sound/SoundVolumes.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Scene.h"
#include "engine/prefs/PrefStore.h"
#include "game/progress/PlayerPrefManager.h"
#include <algorithm>

namespace game
{

namespace
{
constexpr const char* kMusicKey = "MusicVolume";
constexpr const char* kEffectsKey = "EffectsVolume";

int ReadStep(engine::IPrefStore& store, const char* key)
{
    // Tells a volume never saved from a saved 0, so a player who chose silence does not get full
    // volume back.
    if (!store.HasKey(key))
        return kVolumeSteps;
    return std::clamp(store.GetInt(key), 0, kVolumeSteps);
}

float Volume(int step)
{
    // Without the casts each step below 10 would divide to 0; step 3 gives 0.3.
    return static_cast<float>(step) / static_cast<float>(kVolumeSteps);
}

void Save(const engine::Scene& scene, const char* key, int step, engine::AudioGroup group)
{
    // Clamped before both uses so that the stored step and the heard volume agree: 11 is saved as
    // 10 and applied as 1.0.
    step = std::clamp(step, 0, kVolumeSteps);
    scene.GetPrefs().SetInt(key, step);
    scene.GetAudio().SetGroupVolume(group, Volume(step));
}
} // namespace

int GetMusicVolumeStep(engine::IPrefStore& store)
{
    return ReadStep(store, kMusicKey);
}

int GetEffectsVolumeStep(engine::IPrefStore& store)
{
    return ReadStep(store, kEffectsKey);
}

void SetMusicVolumeStep(const engine::Scene& scene, int step)
{
    Save(scene, kMusicKey, step, engine::AudioGroup::Music);
}

void SetEffectsVolumeStep(const engine::Scene& scene, int step)
{
    Save(scene, kEffectsKey, step, engine::AudioGroup::Effects);
}

void ApplySoundSettings(engine::IPrefStore& store, engine::AudioSystem& audio)
{
    audio.SetGroupVolume(engine::AudioGroup::Music, Volume(GetMusicVolumeStep(store)));
    audio.SetGroupVolume(engine::AudioGroup::Effects, Volume(GetEffectsVolumeStep(store)));
    audio.SetListenerVolume(PlayerPrefManager::GetMusic() != 0 ? 0.0f : 1.0f);
}

} // namespace game
