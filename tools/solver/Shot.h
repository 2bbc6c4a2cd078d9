#pragma once
#include <string>
#include <vector>

namespace solver
{

/// One shot as a script plays it: the pointer goes down on the pull point, stays there and comes
/// up; on the multi-ball levels a second touch may split the ball in flight.
struct Shot
{
    long pressFrame = 0;
    long releaseFrame = 0;
    int x = 0, y = 0;    ///< the pull point, logical-screen pixels
    long splitFrame = 0; ///< frame of the splitting touch, 0 for none
};

/// Where the splitting touch goes down: open sky, no button under it.
inline constexpr int kSplitX = 640, kSplitY = 200;

/// The script lines of a shot (docs/script-and-trace.md).
std::string ScriptLines(const Shot& shot);

/// A whole solution: the optional multi-ball panel click, the shots, and the frames to run so that
/// the win's outcome is in the trace.
struct Solution
{
    long panelClickFrame = 0; ///< 0 when the level shows no multi-ball panel
    std::vector<Shot> shots;
    long frames = 0;
    int stars = 0; ///< the stars a win earns, as the game saved them (0 for a play that does not win)
};

/// The solution as a script file for `topple --script`, with its header comments.
std::string ScriptFile(const Solution& solution, const std::string& chapterStoreName,
                       const std::string& levelKey, int index);

/// The script line that closes the multi-ball panel.
std::string PanelClickLine(long frame);

} // namespace solver
