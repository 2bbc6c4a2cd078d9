/*
 * Chooses a clip by the saved chapter name and starts it looping each time the object is enabled.
 */
#include "game/sound/ChapterMusic.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "game/progress/PlayerPrefManager.h"

namespace game
{

void ChapterMusic::OnEnable()
{
    auto* source = GetSceneObject()->GetComponent<engine::AudioSource>();
    if (!source)
        return;
    std::string chapter = PlayerPrefManager::GetCurrentActiveChapter();
    // Names are compared exactly, "Chrismas" included; any other name falls back to Jungle.
    source->SetClip(chapter == "Breakable" ? Breakable : chapter == "Chrismas" ? Chrismas : Jungle);
    source->loop = true;
    source->Play();
}

} // namespace game
