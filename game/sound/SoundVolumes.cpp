#include "game/sound/SoundVolumes.h"
#include "engine/audio/AudioSystem.h"
#include "engine/runtime/Engine.h"
#include "game/progress/PlayerPrefManager.h"
#include <algorithm>

namespace game
{

namespace
{
constexpr const char* kMusicKey = "MusicVolume";
constexpr const char* kEffectsKey = "EffectsVolume";

int ReadStep(const char* key)
{
    engine::IPrefStore& store = engine::Engine::Current().GetPrefs();
    if (!store.HasKey(key))
        return kVolumeSteps;
    return std::clamp(store.GetInt(key), 0, kVolumeSteps);
}

float Volume(int step)
{
    return static_cast<float>(step) / static_cast<float>(kVolumeSteps);
}

void Save(const char* key, int step, engine::AudioGroup group)
{
    step = std::clamp(step, 0, kVolumeSteps);
    engine::Engine::Current().GetPrefs().SetInt(key, step);
    engine::Engine::Current().GetAudio().SetGroupVolume(group, Volume(step));
}
} // namespace

int GetMusicVolumeStep()
{
    return ReadStep(kMusicKey);
}

int GetEffectsVolumeStep()
{
    return ReadStep(kEffectsKey);
}

void SetMusicVolumeStep(int step)
{
    Save(kMusicKey, step, engine::AudioGroup::Music);
}

void SetEffectsVolumeStep(int step)
{
    Save(kEffectsKey, step, engine::AudioGroup::Effects);
}

void ApplySoundSettings()
{
    engine::AudioSystem& audio = engine::Engine::Current().GetAudio();
    audio.SetGroupVolume(engine::AudioGroup::Music, Volume(GetMusicVolumeStep()));
    audio.SetGroupVolume(engine::AudioGroup::Effects, Volume(GetEffectsVolumeStep()));
    audio.SetListenerVolume(PlayerPrefManager::GetMusic() != 0 ? 0.0f : 1.0f);
}

} // namespace game
