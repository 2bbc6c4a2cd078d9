/*
 * Picks one clip at random when the object is created and plays it once through the audio source
 * on the same object.
 */
#include "game/targets/BottleBreakingSound.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/device/Device.h"

namespace game
{

void BottleBreakingSound::OnCreate()
{
    s = GetSceneObject()->GetComponent<engine::AudioSource>();
    if (a.empty())
    {
        engine::Log::Line("BottleBreakingSound on '" + GetSceneObject()->GetPath() + "' has no sounds");
        return;
    }
    // The early return above guarantees at least one clip, so the range is not empty.
    int i = GetScene().GetDevice().random.Range(0, static_cast<int>(a.size()));
    if (engine::AudioSource* source = s.Get())
        source->PlayOneShot(a[static_cast<size_t>(i)], 1.0f);
}

} // namespace game
