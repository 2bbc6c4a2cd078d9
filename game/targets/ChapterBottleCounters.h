#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/targets/ClearedLevels.h"

namespace engine
{
class Text;
} // namespace engine

namespace game
{

/// Counts the bottles of a level in a chapter where bottles break by impact. The count is
/// class-wide and lowered as broken bottles are removed; the first frame that sees it at exactly
/// 0 wins the level, once.
class ChapterBottleCounter : public engine::Behaviour
{
public:
    engine::Ref<engine::Text> bottlesLeft; ///< shows the count
    bool clap = true;                      ///< true until this counter has declared the win
    int chapteractive = 0;

    /// Counts the active bottles into the class-wide count and shows it.
    void OnStart() override;
    /// Shows the count; declares the win the first time it is exactly 0.
    void OnUpdate() override;

protected:
    ChapterBottleCounter(int& count, Chapter chapter) : m_count(count), m_chapter(chapter) {}

private:
    int& m_count;
    Chapter m_chapter;
};

/// The bottle counter of the "Breakable" chapter.
class BreakableBottleCounter : public ChapterBottleCounter
{
public:
    BreakableBottleCounter() : ChapterBottleCounter(countBottles, Chapter::Breakable) {}
    static int countBottles; ///< bottles not yet broken
};

/// The bottle counter of the "Chrismas" chapter.
class ChrismasBottleCounter : public ChapterBottleCounter
{
public:
    ChrismasBottleCounter() : ChapterBottleCounter(countBottles, Chapter::Chrismas) {}
    static int countBottles; ///< bottles not yet broken
};

} // namespace game
