/*
 * Keeps one ball mark showing: the saved index is range-checked at the start, and each valid
 * choice then sets every bound mark on or off by index.
 */
#include "game/menu/BallChoiceMark.h"
#include "game/progress/PlayerPrefManager.h"

namespace game
{

void BallChoiceMark::OnStart()
{
    int saved = PlayerPrefManager::GetSelectBall();
    bool known = saved >= 0 && static_cast<size_t>(saved) < marks.size();
    Choose(known ? saved : 0);
}

void BallChoiceMark::Choose(int index)
{
    if (index < 0 || static_cast<size_t>(index) >= marks.size())
        return;
    for (size_t i = 0; i < marks.size(); ++i)
        if (engine::SceneObject* mark = marks[i].Get())
            mark->SetActive(i == static_cast<size_t>(index));
}

} // namespace game
