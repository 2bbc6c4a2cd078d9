/*
 * Compares a chapter's current level with its cleared-level counter and raises the counter only
 * for a new win.
 */
#include "game/targets/ClearedLevels.h"
#include "game/progress/PlayerPrefManager.h"

namespace game
{

void RaiseClearedLevels(Chapter chapter)
{
    switch (chapter)
    {
    case Chapter::Main:
        // With level 3 and counter 3 the counter rises; level 2 with counter 3 changes nothing.
        if (PlayerPrefManager::GetLevel() >= PlayerPrefManager::GetLevelDone())
            PlayerPrefManager::SetLevelDone(1);
        break;
    case Chapter::Breakable:
        if (PlayerPrefManager::GetBreakableLevel() >= PlayerPrefManager::GetBreakableLevelDone())
            PlayerPrefManager::SetBreakableLevelDone(1);
        break;
    case Chapter::Chrismas:
        if (PlayerPrefManager::GetChrismasLevel() >= PlayerPrefManager::GetChrismasLevelDone())
            PlayerPrefManager::SetChrismasLevelDone(1);
        break;
    }
}

} // namespace game
