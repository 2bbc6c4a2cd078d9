/*
 * Runs the opening look around one static flag, s_looking, which TutorialManager polls through
 * IsLooking. OnStart raises the flag, shows the skip area and starts Look, which glides out, waits
 * and calls End. Skip and OnUpdate can call End sooner, with a shorter glide back.
 */
#include "game/level/LevelOverview.h"
#include "engine/core/Trace.h"
#include "game/level/CameraZoom.h"
#include "game/level/GameManager.h"

namespace game
{

bool LevelOverview::enabled = false;
bool LevelOverview::s_looking = false;

void LevelOverview::OnCreate()
{
    s_looking = false;
    if (engine::SceneObject* area = skipArea.Get())
        area->SetActive(false);
}

void LevelOverview::OnStart()
{
    CameraZoom* z = zoom.Get();
    // Nothing hidden, nothing to look over: the level starts at the sling as before.
    if (!enabled || !z || !z->HasMoreToShow())
        return;
    s_looking = true;
    if (engine::SceneObject* area = skipArea.Get())
        area->SetActive(true);
    ViewPlace whole = z->WholeLevel();
    engine::Trace::Get().Event("overview", {{"phase", "start"},
                                            {"x", whole.centre.x},
                                            {"y", whole.centre.y},
                                            {"size", whole.size}});
    StartRoutine(Look());
}

engine::Routine LevelOverview::Look()
{
    if (CameraZoom* z = zoom.Get())
        z->GlideTo(1.0f, outSeconds);
    // GlideTo is not awaited, so this one wait covers both the glide out and the hold: 0.9 + 1.6 =
    // 2.5 s with the defaults.
    co_await engine::WaitSeconds{outSeconds + holdSeconds};
    End("done", backSeconds);
}

void LevelOverview::OnUpdate()
{
    // A press that reached the touch control (a scripted press on it by path) is a first touch too.
    const GameManager* gm = gameManager.Get();
    // End clears s_looking, so a touchController that stays at 1 does not restart the glide on
    // every frame.
    if (s_looking && gm && gm->touchController == 1)
        End("touch", skipSeconds);
}

void LevelOverview::OnDestroy()
{
    s_looking = false;
}

void LevelOverview::Skip()
{
    if (s_looking)
        End("touch", skipSeconds);
}

void LevelOverview::End(const char* reason, float glideSeconds)
{
    // After a skip, Look is still waiting; without this it would wake later and end the look a
    // second time as "done".
    StopAllRoutines();
    s_looking = false;
    if (engine::SceneObject* area = skipArea.Get())
        area->SetActive(false);
    if (CameraZoom* z = zoom.Get())
        z->GlideTo(0.0f, glideSeconds);
    engine::Trace::Get().Event("overview", {{"phase", "end"}, {"reason", reason}});
}

} // namespace game
