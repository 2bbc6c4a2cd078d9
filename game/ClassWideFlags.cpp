/*
 * Assigns start values to static members spread over the level, target, slingshot, progress and
 * menu classes, so that state left by one game cannot leak into the next within a process.
 */
#include "game/ClassWideFlags.h"
#include "game/level/GameManager.h"
#include "game/level/LevelOverview.h"
#include "game/level/TutorialManager.h"
#include "game/menu/MenuPages.h"
#include "game/progress/PlayerPrefManager.h"
#include "game/slingshot/ProjectileController.h"
#include "game/targets/ChapterBottleCounters.h"
#include "game/targets/PlayerManager.h"

namespace game
{

void ResetClassWideFlags()
{
    // Nothing ties this list to the classes: a static flag added to one of them keeps its old
    // value between runs until it is also reset here.
    GameManager::isGameOver = false;
    GameManager::isGameCompleted = false;
    GameManager::coinCounter = 0;
    GameManager::resetCamera = false;
    GameManager::stopBaloon = false;
    GameManager::isPressed = false;
    TutorialManager::touched = false;
    LevelOverview::enabled = false;
    PlayerPrefManager::levelNum = 0;
    // The two bottle chapters count on separate classes, so both counters need zeroing.
    BreakableBottleCounter::countBottles = 0;
    ChrismasBottleCounter::countBottles = 0;
    PlayerManager::isHitted = false;
    PlayerManager::isTntTriggered = false;
    PlayerManager::isRedButtonHitted = false;
    PlayerManager::isGrounded = false;
    ProjectileController::isReleased = false;
    ProjectileController::Tapped = false;
    // The menu's record is cleared through its own class rather than by assignment here.
    MenuPages::ForgetVisits();
}

} // namespace game
