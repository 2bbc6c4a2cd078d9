#pragma once
#include "app/FileWatch.h"
#include <string>

namespace engine
{
class ContentLibrary;
class Engine;
} // namespace engine

namespace app
{

/// The content path of the level the game scene plays, as the store names it:
/// "levels/<chapter folder>/NN.json", NN the chapter's saved level index + 1 (two digits at least),
/// the folder "breakable", "chrismas" or, for any other "CurrentActiveChapter", "jungle".
std::string PlayedLevelFile();

/// A level designer's loop in a window: the level in play is loaded again when its file changes
/// (looked at every half second) or when asked (the reload key), on the same chapter and level.
class LevelReload
{
public:
    explicit LevelReload(engine::ContentLibrary& content) : m_content(content) {}

    /// Between two frames: reloads when `asked` (any scene: the current one is loaded again) or
    /// when the game scene plays a level whose file has changed. True when it reloaded.
    bool Step(engine::Engine& e, bool asked, double nowSeconds);

    /// Loads the current scene again with its files read afresh. What is read back is what the
    /// store holds, so the game scene opens the same level of the same chapter; nothing is written
    /// but what the scene's start-up writes, as the restart button does. A level file that no longer
    /// parses (a save caught half-way) is not loaded: false, with a log line, and the level stays.
    bool Reload(engine::Engine& e);

private:
    engine::ContentLibrary& m_content;
    FileWatch m_watch;
};

} // namespace app
