/*
 * Registers the page turner, the ball mark and the scene link in the shared type registry, tying
 * each string name to a member. Bindings such as a Back key's listener refer to an operation by
 * these strings, for example "MenuPages" and "Back".
 */
#include "game/menu/MenuPageTypes.h"
#include "engine/core/TypeRegistry.h"
#include "game/menu/BallChoiceMark.h"
#include "game/menu/MenuPages.h"
#include "game/menu/SceneLink.h"
#include "game/menu/Swipe_Menu.h"

namespace game
{

void RegisterMenuPageTypes()
{
    engine::TypeRegistry& r = engine::TypeRegistry::Get();
    // The three int lists run parallel, one entry per chapter; PageOfLevel returns page 0 for a
    // chapter that any of them lacks.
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
    r.Register<BallChoiceMark>("BallChoiceMark")
        .Field("marks", &BallChoiceMark::marks)
        .Op("Choose", &BallChoiceMark::Choose);
    r.Register<SceneLink>("SceneLink").Field("scene", &SceneLink::scene).Op("Open", &SceneLink::Open);
}

} // namespace game
