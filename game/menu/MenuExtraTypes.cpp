/*
 * Enters three menu types in the shared type registry under their class names, each with its named
 * fields and, for TestMenu and InAppAds, one named operation; a new field or operation needs its
 * own entry here.
 */
#include "game/menu/MenuExtraTypes.h"
#include "engine/core/TypeRegistry.h"
#include "game/menu/InAppAds.h"
#include "game/menu/Swipe_Menu.h"
#include "game/menu/TestMenu.h"

namespace game
{

void RegisterMenuExtraTypes()
{
    engine::TypeRegistry& r = engine::TypeRegistry::Get();
    r.Register<Swipe_Menu>("Swipe_Menu")
        .Field("scrollbar", &Swipe_Menu::scrollbar)
        .Field("scroll_pos", &Swipe_Menu::scroll_pos)
        .Field("pos", &Swipe_Menu::pos);
    r.Register<TestMenu>("TestMenu")
        .Field("Loading", &TestMenu::Loading)
        .Op("SelectLevel", &TestMenu::SelectLevel);
    r.Register<InAppAds>("InAppAds")
        .Field("GameLinks", &InAppAds::GameLinks)
        .Op("OpenLink", &InAppAds::OpenLink);
}

} // namespace game
