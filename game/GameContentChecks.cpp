/*
 * Checks that each GameManager in a scene has the level lists, ball slots, icons and references it
 * needs, and gathers the game's other content rules in one place. CheckGameManager leans on
 * CheckNumbered for the naming of the three level lists. Problems are appended to the shared error
 * list and checking continues, so one pass can report several for the same object.
 * AddGameContentChecks is the entry point that hands all of this to the content checker.
 */
#include "game/GameContentChecks.h"
#include "engine/content/ContentChecker.h"
#include "engine/ui/Text.h"
#include "game/TestSceneChecks.h"
#include "game/ads/AdsTypes.h"
#include "game/level/CameraFollow.h"
#include "game/level/GameManager.h"
#include "game/level/LevelControlTypes.h"
#include "game/level/OutcomeContentChecks.h"
#include "game/menu/MenuChecks.h"
#include "game/slingshot/SlingshotContentChecks.h"
#include "game/targets/MechanismTypes.h"
#include "game/targets/TargetTypes.h"

namespace game
{

namespace
{
constexpr size_t kMostBallsGiven = 7;
// Kinds are indexed from 0, so having a kind 5 takes six entries.
constexpr size_t kBallKinds = 6; // kind 5 is forced on the multi-ball levels

/// A chapter's level objects come from its folder of numbered files (NN.json holding LevelN), in
/// number order: entry k must be Level(k+1), or a file is missing, extra or misnamed.
void CheckNumbered(const std::vector<GameManager::ObjectRef>& list, const std::string& at,
                   std::vector<std::string>& errors)
{
    // An empty list passes here; the caller reports it.
    for (size_t k = 0; k < list.size(); ++k)
    {
        std::string expected = "Level" + std::to_string(k + 1);
        // Unset entries are skipped, since the caller reports them too and they have no name to
        // compare.
        if (list[k] && list[k]->name != expected)
        {
            errors.push_back(at + "entry " + std::to_string(k) + " is '" + list[k]->GetPath() + "', expected " +
                             expected + ": level files are numbered 01, 02, ... without a gap, file NN holding LevelN");
            // Stops at the first mismatch because one gap shifts all later entries. With Level1,
            // Level3, Level4, entry 1 is reported as Level3 where Level2 was expected; entry 2
            // would only repeat the same mistake.
            return;
        }
    }
}

void CheckGameManager(engine::Scene& scene, const std::string&, std::vector<std::string>& errors)
{
    for (auto& o : scene.GetObjects())
        for (auto& c : o->GetComponents())
        {
            auto* gm = dynamic_cast<GameManager*>(c.get());
            if (!gm)
                continue;
            std::string at = "'" + o->GetPath() + "' ";
            // One error covers the three lists, so it does not tell which of them is empty.
            if (gm->levels.empty() || gm->Breakablelevels.empty() || gm->Chrismaslevels.empty())
                errors.push_back(at + "needs at least one level object in levels, Breakablelevels and Chrismaslevels");
            // True when at least one reference in the list resolves to no object; false for an
            // empty list.
            auto unset = [](const std::vector<GameManager::ObjectRef>& list) {
                for (auto& r : list)
                    if (!r)
                        return true;
                return false;
            };
            if (unset(gm->levels) || unset(gm->Breakablelevels) || unset(gm->Chrismaslevels))
                errors.push_back(at + "has a level list entry that names no object");
            CheckNumbered(gm->levels, at + "levels: ", errors);
            CheckNumbered(gm->Breakablelevels, at + "Breakablelevels: ", errors);
            CheckNumbered(gm->Chrismaslevels, at + "Chrismaslevels: ", errors);
            // Just the number of slots counts here; unlike the icons below, an unset slot is no
            // error.
            if (gm->balls.size() < kMostBallsGiven)
                errors.push_back(at + "balls needs at least 7 slots, has " + std::to_string(gm->balls.size()));
            // Both conditions matter: seven entries with one unset still fail.
            if (gm->ballsUi.size() < kMostBallsGiven || unset(gm->ballsUi))
                errors.push_back(at + "ballsUi needs 7 icon objects");
            if (gm->ball.size() < kBallKinds)
                errors.push_back(at + "ball needs at least 6 kinds (kind 5 is the multi-ball), has " +
                                 std::to_string(gm->ball.size()));
            // Must be equal, not merely enough, as icons pair with kinds by number: 6 kinds with 7
            // icons is an error.
            if (gm->ballUi.size() != gm->ball.size())
                errors.push_back(at + "ballUi needs one icon per ball kind");
            if (!gm->ballPosition || !gm->slingShot || !gm->levelText || !gm->cameraFollowScript)
                errors.push_back(at + "needs ballPosition, slingShot, levelText and cameraFollowScript");
        }
}
} // namespace

// Must call the add function of each area: a rule left out here is not added by this route, and
// its content mistakes go unreported.
void AddGameContentChecks()
{
    engine::AddContentCheck("level start-up", CheckGameManager);
    AddLevelControlChecks();
    AddOutcomeContentChecks();
    AddSlingshotChecks();
    AddTargetContentChecks();
    AddMechanismContentChecks();
    AddTestSceneChecks();
    AddAdsContentChecks();
    AddMenuExtraChecks();
    AddMenuContentChecks();
    AddMenuSceneChecks();
}

} // namespace game
