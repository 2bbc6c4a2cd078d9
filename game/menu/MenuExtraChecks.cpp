/*
 * Walks every component of a scene and tests page strips and promotions, reporting each fault with
 * its object's path. Unlike the main menu rules, these apply with or without a MenuManager in the
 * scene.
 */
#include "engine/content/ContentChecker.h"
#include "engine/ui/Scrollbar.h"
#include "game/menu/InAppAds.h"
#include "game/menu/MenuChecks.h"
#include "game/menu/Swipe_Menu.h"

namespace game
{

namespace
{
void CheckMenuExtras(engine::Scene& scene, const std::string&, std::vector<std::string>& errors)
{
    for (auto& o : scene.GetObjects())
        for (auto& c : o->GetComponents())
        {
            std::string at = "'" + o->GetPath() + "' ";
            if (auto* strip = dynamic_cast<Swipe_Menu*>(c.get()))
            {
                engine::SceneObject* bar = strip->scrollbar.Get();
                // A bound object is not enough: the Scrollbar component must be on that very
                // object.
                if (!bar || !bar->GetComponent<engine::Scrollbar>())
                    errors.push_back(at + "Swipe_Menu needs a scrollbar object that carries a Scrollbar");
            }
            if (auto* promo = dynamic_cast<InAppAds*>(c.get()); promo && promo->GameLinks.empty())
                errors.push_back(at + "InAppAds needs at least one entry in GameLinks (the one it opens)");
        }
}
} // namespace

void AddMenuExtraChecks()
{
    engine::AddContentCheck("menu extras", CheckMenuExtras);
}

} // namespace game
