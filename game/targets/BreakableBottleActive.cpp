/*
 * Looks once at start for objects tagged "Chapter" and, if there are some, switches off the
 * BottleController on the same object, so hits no longer detach the bottle.
 */
#include "game/targets/BreakableBottleActive.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/targets/BottleController.h"

namespace game
{

void BreakableBottleActive::OnStart()
{
    chapteractive = static_cast<int>(GetScene().FindAllWithTag("Chapter").size());
    if (chapteractive == 0)
        return;
    if (auto* controller = GetSceneObject()->GetComponent<BottleController>())
        controller->SetEnabled(false);
    else
        engine::Log::Line("BreakableBottleActive on '" + GetSceneObject()->GetPath() +
                          "' has no BottleController");
}

} // namespace game
