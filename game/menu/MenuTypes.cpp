/*
 * Publishes the menu behaviours to the shared type registry, giving each class, field and
 * operation a string name. RegisterMenuTypes fetches the registry once and hands it to four
 * helpers, grouped by the part of the menus they serve. Each entry pairs a string with a member
 * pointer, so the compiler checks the member but not the spelling of the string. The strings are
 * what content and bindings use, and changing one breaks whatever still refers to the old name.
 */
#include "game/menu/MenuTypes.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Notice.h"
#include "engine/ui/Text.h"
#include "game/menu/BallChoiceMark.h"
#include "game/menu/BallLockManager.h"
#include "game/menu/InAppAds.h"
#include "game/menu/MenuManager.h"
#include "game/menu/MenuPages.h"
#include "game/menu/SceneLink.h"
#include "game/menu/Swipe_Menu.h"
#include "game/menu/TestMenu.h"

namespace game
{

static void RegisterLevelSelectAndShop(engine::TypeRegistry& r)
{
    // The lists without a chapter in their name, such as buttonsList, belong to the Jungle
    // chapter. The content checks compare the lengths of the three button lists with GameManager's
    // level lists, and expect button k of a list to sit on the page that MenuPages computes for
    // level k.
    r.Register<MenuManager>("MenuManager")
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
    // The operation "UnlockBall" shares its spelling with a key prefix in PlayerPrefManager, but
    // the two strings are independent: renaming the operation must not touch the saved key.
    r.Register<BallLockManager>("BallLockManager")
        .Field("ballLock", &BallLockManager::ballLock)
        .Field("coinTextInstance", &BallLockManager::coinTextInstance)
        .Field("selectButtons", &BallLockManager::selectButtons)
        .Field("shortOfCoins", &BallLockManager::shortOfCoins)
        .Op("UnlockBall", &BallLockManager::UnlockBall);
}

static void RegisterPages(engine::TypeRegistry& r)
{
    // Only the moves that a control can ask for are operations; the page queries and the immediate
    // jump stay reachable from C++ alone. ShowPage takes a page index counted from 0 and clamps it
    // to the strip.
    r.Register<MenuPages>("MenuPages")
        .Field("strip", &MenuPages::strip)
        .Field("previousArrow", &MenuPages::previousArrow)
        .Field("nextArrow", &MenuPages::nextArrow)
        .Field("firstPages", &MenuPages::firstPages)
        .Field("lastPages", &MenuPages::lastPages)
        .Field("levelsPerPage", &MenuPages::levelsPerPage)
        .Op("ShowPage", &MenuPages::ShowPage)
        .Op("NextPage", &MenuPages::NextPage)
        .Op("PreviousPage", &MenuPages::PreviousPage)
        .Op("Back", &MenuPages::Back);
    // A value given for "pos" does not last, because OnUpdate rebuilds the list every frame.
    // "scroll_pos" does matter until the pointer is first held: with 5 pages the spacing is 0.25,
    // so 0.5 chooses page 2 and the bar drifts there.
    r.Register<Swipe_Menu>("Swipe_Menu")
        .Field("scrollbar", &Swipe_Menu::scrollbar)
        .Field("scroll_pos", &Swipe_Menu::scroll_pos)
        .Field("pos", &Swipe_Menu::pos);
    r.Register<BallChoiceMark>("BallChoiceMark")
        .Field("marks", &BallChoiceMark::marks)
        .Op("Choose", &BallChoiceMark::Choose);
}

static void RegisterLinks(engine::TypeRegistry& r)
{
    // Open takes no argument, so the target comes from the "scene" field, and each link to a
    // different scene needs its own SceneLink.
    r.Register<SceneLink>("SceneLink").Field("scene", &SceneLink::scene).Op("Open", &SceneLink::Open);
    r.Register<InAppAds>("InAppAds")
        .Field("GameLinks", &InAppAds::GameLinks)
        .Op("OpenLink", &InAppAds::OpenLink);
}

static void RegisterTestMenu(engine::TypeRegistry& r)
{
    // This "SelectLevel" is separate from the operation of the same name on MenuManager; a binding
    // tells them apart by its component name.
    r.Register<TestMenu>("TestMenu")
        .Field("Loading", &TestMenu::Loading)
        .Op("SelectLevel", &TestMenu::SelectLevel);
}

// Has to run before anything looks these types up by name.
void RegisterMenuTypes()
{
    engine::TypeRegistry& r = engine::TypeRegistry::Get();
    RegisterLevelSelectAndShop(r);
    RegisterPages(r);
    RegisterLinks(r);
    RegisterTestMenu(r);
}

} // namespace game
