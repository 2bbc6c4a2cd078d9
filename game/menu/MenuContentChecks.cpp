/*
 * Checks that a scene with a menu is wired the way the menu code expects. One registered callback
 * collects the scene's menus and ball pages, then runs the chapter, reference and ball-page rules
 * over them. A broken rule appends a message that begins with the object's path and checking goes
 * on, so one run can report several faults. Notices are not asked for, because the code that shows
 * them skips an unset one.
 */
#include "engine/audio/AudioSource.h"
#include "engine/content/ContentChecker.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/menu/BallLockManager.h"
#include "game/menu/MenuChecks.h"
#include "game/menu/MenuManager.h"

namespace game
{

namespace
{
using ObjectRef = MenuManager::ObjectRef;

constexpr size_t kBallSlots = BallLockManager::kLastBall + 1; // ball 0 and the six for sale
constexpr size_t kStarsPerButton = 3;

// An empty list passes, as does one no longer than `from`, so callers that need entries test the
// size as well.
template <class T> bool AllSet(const std::vector<engine::Ref<T>>& list, size_t from = 0)
{
    for (size_t i = from; i < list.size(); ++i)
        if (!list[i])
            return false;
    return true;
}

// `chapter` only labels the messages; the same rules hold for all three chapters.
void CheckChapter(const std::string& at, const std::string& chapter, const std::vector<ObjectRef>& buttons,
                  const std::vector<ObjectRef>& locks, std::vector<std::string>& errors)
{
    if (buttons.empty() || !AllSet(buttons))
        errors.push_back(at + chapter + " needs at least one level button and every entry set");
    // Buttons and locks are paired by index, so a missing lock would shift or drop the pairing.
    // The message also appears when the counts agree but an entry is unset.
    if (locks.size() != buttons.size() || !AllSet(locks))
        errors.push_back(at + chapter + " needs one lock per level button (" +
                         std::to_string(buttons.size()) + "), has " + std::to_string(locks.size()));
    for (size_t k = 0; k < buttons.size(); ++k)
    {
        engine::SceneObject* button = buttons[k].Get();
        // An unset entry was already reported above for the whole list.
        if (!button)
            continue;
        const auto& children = button->transform.GetChildren();
        // LightStars only ever switches children on, starting from child 0. A star that began
        // active would therefore show on a level never finished, and another child placed before
        // the stars would be lit in place of one. Children after the third are free.
        bool starsOk = children.size() >= kStarsPerButton;
        for (size_t i = 0; starsOk && i < kStarsPerButton; ++i)
            starsOk = !children[i]->GetOwner()->IsActiveSelf();
        if (!starsOk)
            errors.push_back(at + chapter + " button " + std::to_string(k) + " '" + button->GetPath() +
                             "' needs three star children first, inactive until shown");
    }
    // HideChapterLocks only switches locks off, so a lock that starts inactive would leave its
    // level looking open whatever the progress.
    for (size_t k = 0; k < locks.size(); ++k)
        if (engine::SceneObject* lock = locks[k].Get(); lock && !lock->IsActiveSelf())
            errors.push_back(at + chapter + " lock " + std::to_string(k) + " must start active");
}

void CheckMenu(const MenuManager& menu, std::vector<std::string>& errors)
{
    std::string at = "'" + menu.GetSceneObject()->GetPath() + "' MenuManager ";
    CheckChapter(at, "buttonsList/levelLocks", menu.buttonsList, menu.levelLocks, errors);
    CheckChapter(at, "BreakablebuttonsList/BreakablelevelLocks", menu.BreakablebuttonsList,
                 menu.BreakablelevelLocks, errors);
    CheckChapter(at, "ChrismasbuttonsList/ChrismaslevelLocks", menu.ChrismasbuttonsList,
                 menu.ChrismaslevelLocks, errors);
    if (menu.balls.empty() || !menu.balls[0])
        errors.push_back(at + "needs balls with entry 0 set (switched on at start)");
    if (!menu.chapter2button || !menu.chapter2unactive || !menu.chapter3button || !menu.chapter3unactive)
        errors.push_back(at + "needs chapter2button, chapter2unactive, chapter3button and chapter3unactive");
    if (!menu.JungleLevelesPassed || !menu.BreakableLevelesPassed || !menu.ChrismasLevelsPassed)
        errors.push_back(at + "needs JungleLevelesPassed, BreakableLevelesPassed and ChrismasLevelsPassed");
    if (!menu.upgradeButton || !menu.coinText || !menu.slingShotPrice || !menu.fillImage)
        errors.push_back(at + "needs upgradeButton, coinText, slingShotPrice and fillImage");
    // The source must sit on the menu's own object, since SetUpCoins fetches it from there at
    // start.
    if (!menu.upGradeSound.IsSet() || !menu.GetSceneObject()->GetComponent<engine::AudioSource>())
        errors.push_back(at + "needs upGradeSound and an AudioSource on its own object");
    if (!menu.Loading || !menu.MusicOn || !menu.MusicOff || !menu.Music)
        errors.push_back(at + "needs Loading, MusicOn, MusicOff and Music");
}

void CheckBallLocks(const BallLockManager& locks, std::vector<std::string>& errors)
{
    std::string at = "'" + locks.GetSceneObject()->GetPath() + "' BallLockManager ";
    // Entry 0 may be unset because ball 0 is never locked, but it must exist so that index and
    // ball number agree. The select buttons below have no such gap: ball 0 can be chosen too.
    if (locks.ballLock.size() != kBallSlots || !AllSet(locks.ballLock, 1))
        errors.push_back(at + "needs ballLock with 7 entries (0 unused), 1 to 6 set");
    if (locks.selectButtons.size() != kBallSlots || !AllSet(locks.selectButtons))
        errors.push_back(at + "needs selectButtons: the select button of balls 0 to 6");
    if (!locks.coinTextInstance)
        errors.push_back(at + "needs coinTextInstance (the MenuManager that shows the balance)");
}

void CheckMenuContent(engine::Scene& scene, const std::string&, std::vector<std::string>& errors)
{
    std::vector<const MenuManager*> menus;
    std::vector<const BallLockManager*> ballPages;
    for (auto& o : scene.GetObjects())
        for (auto& c : o->GetComponents())
        {
            if (auto* menu = dynamic_cast<const MenuManager*>(c.get()))
                menus.push_back(menu);
            if (auto* page = dynamic_cast<const BallLockManager*>(c.get()))
                ballPages.push_back(page);
        }
    // A scene without a menu is left alone, even if it holds a ball page.
    if (menus.empty())
        return;
    for (const MenuManager* menu : menus)
        CheckMenu(*menu, errors);
    for (const BallLockManager* page : ballPages)
        CheckBallLocks(*page, errors);
}
} // namespace

void AddMenuContentChecks()
{
    engine::AddContentCheck("menu", CheckMenuContent);
}

} // namespace game
