/*
 * Checks that a scene can present the end of a level. The registered check walks the scene's
 * components and hands each GameManager and WinCelebration to its own function, which appends
 * messages to the shared error list. A scene with neither type adds no errors.
 */
#include "game/level/OutcomeContentChecks.h"
#include "engine/content/ContentChecker.h"
#include "engine/ui/Text.h"
#include "game/level/GameManager.h"
#include "game/level/WinCelebration.h"

namespace game
{

namespace
{
void CheckOutcome(const GameManager& gm, std::vector<std::string>& errors)
{
    std::string at = "'" + gm.GetSceneObject()->GetPath() + "' GameManager ";
    // The size and the references are tested together, so two stars, four stars or three with one
    // unset all give the same single message.
    bool starsSet = gm.star.size() == 3;
    for (const GameManager::ObjectRef& s : gm.star)
        starsSet = starsSet && s;
    if (!starsSet)
        errors.push_back(at + "needs exactly three star objects (the win panel's stars, shown one by one)");
    if (!gm.gameWinPanel || !gm.gameOverPanel || !gm.RateUsPanel || !gm.gameWinEffect)
        errors.push_back(at + "needs gameWinPanel, gameOverPanel, RateUsPanel and gameWinEffect");
    if (!gm.touchButtton || !gm.coinText)
        errors.push_back(at + "needs touchButtton and coinText");
}

void CheckCelebration(const WinCelebration& effect, std::vector<std::string>& errors)
{
    // WinCelebration copes with these cases without failing, but with poor results: no sprites
    // leaves its images without a picture, no origins launches from (0, 0), and a count of 0 makes
    // no pieces.
    if (effect.sprites.empty() || effect.count <= 0 || effect.origins.empty())
        errors.push_back("'" + effect.GetSceneObject()->GetPath() +
                         "' WinCelebration needs sprites, origins and a count above 0");
}

void CheckOutcomeContent(engine::Scene& scene, const std::string&, std::vector<std::string>& errors)
{
    for (auto& o : scene.GetObjects())
        for (auto& c : o->GetComponents())
        {
            if (auto* gm = dynamic_cast<GameManager*>(c.get()))
                CheckOutcome(*gm, errors);
            if (auto* effect = dynamic_cast<WinCelebration*>(c.get()))
                CheckCelebration(*effect, errors);
        }
}
} // namespace

void AddOutcomeContentChecks()
{
    engine::AddContentCheck("level outcome", CheckOutcomeContent);
}

} // namespace game
