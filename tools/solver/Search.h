#pragma once
#include "tools/solver/LevelPlay.h"
#include "tools/solver/Shot.h"
#include <vector>

namespace solver
{

/// The shots tried at each turn and how hard to look.
struct SearchOptions
{
    std::vector<float> angles; ///< throw directions, degrees above the horizontal
    std::vector<float> pulls;  ///< pull lengths from the sling's anchor, world units
    std::vector<int> splits; ///< multi-ball levels: frames from the release to the splitting touch (0: none)
    int jobs = 8;            ///< shots played at once, each in a process of its own
    int branches = 3;     ///< most shots followed at each turn, best first; tried 1 (greedy), 2, ... in turn
    bool verbose = false; ///< one line per turn on stderr
};

/// The default grid: every 2.5 degrees from -10 to 75, pulls from 1.4 to 3.0.
SearchOptions DefaultSearch();

/// What the whole grid of first shots did, played from the level's first ready frame.
struct FirstTurn
{
    int shots = 0;    ///< shots of the grid played
    int progress = 0; ///< shots that do not lose and win, bring a bottle down or take an obstacle away
    int wins = 0;     ///< shots that win the level at once
};

/// The outcome of a search.
struct Verdict
{
    bool won = false;
    Solution solution;   ///< the winning play; when lost, the best play found
    int bottlesLeft = 0; ///< bottles still standing at the end of the best play
    int stars = 0;       ///< the stars the winning play earns, as the game saves them
    int ballsGiven = 0;  ///< the balls the level gives
    FirstTurn firstTurn;
};

/// Searches shots from the level's first frame: at every turn each shot of the grid is played
/// to the moment the next ball is ready (each in a forked copy of this process, so the turn
/// starts from the same state), and the shot that leaves the fewest bottles (then the fewest
/// obstacles, then the lowest bottles) is taken, until the level is won or the balls run out.
/// When that fails, the search is run again following the best two shots of every turn (then
/// three, up to `branches`), backtracking from a turn whose best shot leads nowhere.
/// Deterministic: the same content gives the same shots.
Verdict Solve(LevelPlay& play, const SearchOptions& options);

} // namespace solver
