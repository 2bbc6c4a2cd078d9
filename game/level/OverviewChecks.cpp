// What the look over the level needs of a scene: the first touch must land on the skip area, over
// the touch control, and the zoom must be placed after the follow it draws on.
#include "engine/content/ContentChecker.h"
#include "engine/render/Camera.h"
#include "engine/ui/PointerEvents.h"
#include "game/level/CameraFollow.h"
#include "game/level/CameraZoom.h"
#include "game/level/GameManager.h"
#include "game/level/LevelControlTypes.h"
#include "game/level/LevelOverview.h"
#include <algorithm>

namespace game
{

namespace
{
// Position in the scene's object list, or -1 when the object is not in it. CheckOverview reads a
// later position as lying on top and taking the press first.
long IndexOf(const engine::Scene& scene, const engine::SceneObject* o)
{
    const auto& all = scene.GetObjects();
    auto it = std::find_if(all.begin(), all.end(), [o](const auto& p) { return p.get() == o; });
    return it == all.end() ? -1 : static_cast<long>(it - all.begin());
}

// Two kinds of order are checked here: the skip area against the touch control by object position,
// and a CameraZoom against its CameraFollow by position in the collected component list.
void CheckOverview(engine::Scene& scene, const std::string&, std::vector<std::string>& errors)
{
    const GameManager* gm = scene.FindObjectOfType<GameManager>();
    // Without a GameManager or its touchButtton there is nothing to compare against, so the order
    // test below is left out while the binding test still runs.
    const engine::SceneObject* touch = gm ? gm->touchButtton.Get() : nullptr;
    std::vector<engine::Component*> components = scene.CollectComponents();
    for (engine::Component* c : components)
    {
        const std::string at = "'" + c->GetSceneObject()->GetPath() + "' ";
        if (auto* look = dynamic_cast<LevelOverview*>(c))
        {
            if (!look->zoom)
                errors.push_back(at + "LevelOverview needs its zoom (a CameraZoom)");
            const engine::SceneObject* area = look->skipArea.Get();
            const auto* events = area ? area->GetComponent<engine::PointerEvents>() : nullptr;
            bool skips = false;
            // The empty vector gives the loop nothing to visit when the area or its PointerEvents
            // is absent. `skips` then stays false, and one message covers a missing area, missing
            // events and a missing binding. Other bindings may stand beside the Skip one.
            for (const engine::Binding& b : events ? events->onPointerDown : std::vector<engine::Binding>{})
                skips = skips || (b.component == "LevelOverview" && b.op == "Skip");
            if (!skips)
                errors.push_back(at + "LevelOverview needs a skipArea whose PointerEvents calls LevelOverview.Skip "
                                      "on a press, or the look's first touch starts a pull");
            else if (touch && IndexOf(scene, area) < IndexOf(scene, touch))
                errors.push_back(at + "LevelOverview's skipArea must come after '" + touch->GetPath() +
                                 "' so that it lies over it and takes the first touch");
        }
        if (auto* zoom = dynamic_cast<CameraZoom*>(c))
        {
            if (!zoom->camera)
                errors.push_back(at + "CameraZoom needs its camera");
            // The cast to Component makes the pointer comparable with the list's entries. A follow
            // that is not in the list yields end(), which lies after `self` and so fails the test
            // below.
            auto follow = std::find(components.begin(), components.end(), static_cast<engine::Component*>(zoom->follow.Get()));
            auto self = std::find(components.begin(), components.end(), c);
            // With the zoom at position 4, a follow at 2 passes and one at 6 is reported.
            if (!zoom->follow || follow > self)
                errors.push_back(at + "CameraZoom needs its CameraFollow, placed before it (the zoom draws on where "
                                      "the follow leaves the camera each frame)");
        }
    }
}
} // namespace

void AddOverviewChecks()
{
    engine::AddContentCheck("overview", CheckOverview);
}

} // namespace game
