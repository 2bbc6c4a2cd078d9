#include "game/menu/MenuTypes.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Notice.h"
#include "engine/ui/Text.h"
#include "game/menu/BallLockManager.h"
#include "game/menu/MenuManager.h"

namespace game
{

static void RegisterMenuManager()
{
    engine::TypeRegistry::Get()
        .Register<MenuManager>("MenuManager")
        .Field("buttonsList", &MenuManager::buttonsList)
        .Field("BreakablebuttonsList", &MenuManager::BreakablebuttonsList)
        .Field("ChrismasbuttonsList", &MenuManager::ChrismasbuttonsList)
        .Field("levelLocks", &MenuManager::levelLocks)
        .Field("BreakablelevelLocks", &MenuManager::BreakablelevelLocks)
        .Field("ChrismaslevelLocks", &MenuManager::ChrismaslevelLocks)
        .Field("balls", &MenuManager::balls)
        .Field("chapter2button", &MenuManager::chapter2button)
        .Field("chapter2unactive", &MenuManager::chapter2unactive)
        .Field("chapter3button", &MenuManager::chapter3button)
        .Field("chapter3unactive", &MenuManager::chapter3unactive)
        .Field("upgradeButton", &MenuManager::upgradeButton)
        .Field("coinText", &MenuManager::coinText)
        .Field("JungleLevelesPassed", &MenuManager::JungleLevelesPassed)
        .Field("BreakableLevelesPassed", &MenuManager::BreakableLevelesPassed)
        .Field("ChrismasLevelsPassed", &MenuManager::ChrismasLevelsPassed)
        .Field("slingShotPrice", &MenuManager::slingShotPrice)
        .Field("upGradeSound", &MenuManager::upGradeSound)
        .Field("fillImage", &MenuManager::fillImage)
        .Field("Loading", &MenuManager::Loading)
        .Field("MusicOn", &MenuManager::MusicOn)
        .Field("MusicOff", &MenuManager::MusicOff)
        .Field("Music", &MenuManager::Music)
        .Field("upgradeShortOfCoins", &MenuManager::upgradeShortOfCoins)
        .Field("notSavedNotice", &MenuManager::notSavedNotice)
        .Op("SelectLevel", &MenuManager::SelectLevel)
        .Op("SelectBreakableLevel", &MenuManager::SelectBreakableLevel)
        .Op("SelectChrismasLevel", &MenuManager::SelectChrismasLevel)
        .Op("AudioToggle", &MenuManager::AudioToggle)
        .Op("VideoAdReward", &MenuManager::VideoAdReward)
        .Op("SelectBall", &MenuManager::SelectBall)
        .Op("UpgradeSlingShot", &MenuManager::UpgradeSlingShot)
        .Op("RateUs", &MenuManager::RateUs)
        .Op("OpenAdGame", &MenuManager::OpenAdGame);
}

static void RegisterBallLockManager()
{
    engine::TypeRegistry::Get()
        .Register<BallLockManager>("BallLockManager")
        .Field("ballLock", &BallLockManager::ballLock)
        .Field("coinTextInstance", &BallLockManager::coinTextInstance)
        .Field("selectButtons", &BallLockManager::selectButtons)
        .Field("shortOfCoins", &BallLockManager::shortOfCoins)
        .Op("UnlockBall", &BallLockManager::UnlockBall);
}

void RegisterMenuTypes()
{
    RegisterMenuManager();
    RegisterBallLockManager();
}

} // namespace game
