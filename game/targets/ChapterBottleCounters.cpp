/*
 * Shows a chapter's bottle count every frame and declares the win. The count is a static of the
 * subclass, reached here through a reference, so ImpactForce can lower it without finding the
 * counter object.
 */
#include "game/targets/ChapterBottleCounters.h"
#include "engine/core/Scene.h"
#include "engine/ui/Text.h"
#include "game/level/GameManager.h"
#include "game/targets/FlagTrace.h"

namespace game
{

int BreakableBottleCounter::countBottles = 0;
int ChrismasBottleCounter::countBottles = 0;

void ChapterBottleCounter::OnStart()
{
    m_count = static_cast<int>(GetScene().FindAllWithTag("Bottle").size());
    if (engine::Text* text = bottlesLeft.Get())
        text->SetText(std::to_string(m_count));
}

void ChapterBottleCounter::OnUpdate()
{
    if (engine::Text* text = bottlesLeft.Get())
        text->SetText(std::to_string(m_count));
    // Exactly 0: a count driven below 0 by the other chapter's removals declares nothing.
    if (m_count == 0 && clap)
    {
        SetTracedFlag(GameManager::isGameCompleted, "isGameCompleted", true);
        RaiseClearedLevels(m_chapter);
        // The count stays at 0 in later frames; this keeps the win from repeating.
        clap = false;
    }
}

} // namespace game
