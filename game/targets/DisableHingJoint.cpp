/*
 * Polls the static isHitted flag each frame and, once it is up, raises stopBaloon and switches off
 * the children's hinges.
 */
#include "game/targets/DisableHingJoint.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/HingeJoint2D.h"
#include "game/level/GameManager.h"
#include "game/targets/FlagTrace.h"
#include "game/targets/PlayerManager.h"

namespace game
{

void DisableHingJoint::OnUpdate()
{
    if (!PlayerManager::isHitted)
        return;
    SetTracedFlag(GameManager::stopBaloon, "stopBaloon", true);
    DisAbleAllHingeJoints();
}

void DisableHingJoint::DisAbleAllHingeJoints()
{
    for (engine::Transform* child : GetTransform().GetChildren())
    {
        if (auto* hinge = child->GetOwner()->GetComponent<engine::HingeJoint2D>())
            hinge->SetEnabled(false);
        else
            engine::Log::Line("DisableHingJoint: '" + child->GetOwner()->GetPath() +
                              "' has no hinge joint; skipped");
    }
    // Cleared after the loop, even if no child had a hinge; other holders updated later then see
    // it down and keep their chains.
    SetTracedFlag(PlayerManager::isHitted, "isHitted", false);
}

} // namespace game
