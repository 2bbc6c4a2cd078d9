/*
 * Calls the registration function of each area of the game in turn, giving start-up a single entry
 * point for the game's types.
 */
#include "game/GameTypes.h"
#include "game/TestSceneTypes.h"
#include "game/ads/AdsTypes.h"
#include "game/level/GameManagerType.h"
#include "game/level/LevelControlTypes.h"
#include "game/level/OutcomeTypes.h"
#include "game/menu/MenuTypes.h"
#include "game/sound/SoundTypes.h"
#include "game/slingshot/BallBehaviourTypes.h"
#include "game/slingshot/SlingshotTypes.h"
#include "game/targets/MechanismTypes.h"
#include "game/targets/TargetTypes.h"

namespace game
{

void RegisterGameTypes()
{
    // A new group of behaviours needs its call in this list as well as its own registration
    // function; otherwise this route never registers it.
    RegisterGameManagerType();
    RegisterLevelControlTypes();
    RegisterSlingshotTypes();
    RegisterBallBehaviourTypes();
    RegisterOutcomeTypes();
    RegisterTargetTypes();
    RegisterMechanismTypes();
    RegisterTestSceneTypes();
    RegisterAdsTypes();
    RegisterMenuTypes();
    RegisterSoundTypes();
}

} // namespace game
