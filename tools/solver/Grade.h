#pragma once
#include "tools/solver/Search.h"
#include <string>

namespace solver
{

/// A level's grade: how its search went, as one line a tool can read back.
struct Grade
{
    std::string chapter; ///< the chapter's folder name
    int number = 0;      ///< the file number, level index + 1
    bool crashed = false;
    bool won = false;
    int shots = 0; ///< shots of the winning play
    int left = 0;  ///< bottles left by the best play, when not won
    int stars = 0; ///< the stars the winning play earns
    int balls = 0; ///< the balls the level gives
    FirstTurn firstTurn;
    long milliseconds = 0; ///< how long the search took

    /// The three stars are within reach when the play the search found earns them: the game
    /// itself counted the balls (`ballCounter` at the win panel against half the balls given).
    bool ThreeStars() const { return won && stars == 3; }
};

/// The grade of a search's verdict (chapter, number and time left for the caller).
Grade GradeOf(const Verdict& verdict);

/// The grade's numbers as one line of text, for a forked copy to pass back, and read back.
std::string GradeNumbers(const Grade& grade);
bool ReadGradeNumbers(const std::string& line, Grade& grade);

/// "GRADE jungle 57 won=yes shots=2 progress=0.31 firstwins=0.00 stars=3 threestars=yes balls=5
/// grid=324 seconds=41.2"; a level not won says `shots=-` and the bottles left (`left=2`), one
/// whose search crashed `crashed=yes` and nothing more. Shares are of the grid's first shots.
std::string GradeLine(const Grade& grade);

} // namespace solver
