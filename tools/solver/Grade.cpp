/*
 * Turns a search verdict into a grade and the grade into text of two kinds. GradeNumbers and
 * ReadGradeNumbers form a pair that must keep the same field order, while GradeLine writes the
 * labelled report line. Fractions are built from integers, rounded half up.
 */
#include "tools/solver/Grade.h"
#include <sstream>

namespace solver
{

namespace
{
/// n / d with two decimals, rounded (integers only: no float text).
std::string Share(int n, int d)
{
    if (d <= 0)
        return "0.00";
    // Adding d / 2 rounds instead of truncating: 2 of 3 gives (200 + 1) / 3 = 67, so "0.67".
    long hundredths = (100L * n + d / 2) / d;
    std::string frac = std::to_string(hundredths % 100);
    return std::to_string(hundredths / 100) + "." + (frac.size() < 2 ? "0" : "") + frac;
}

std::string Tenths(long milliseconds)
{
    // 41250 ms becomes 413 tenths, printed as "41.3".
    long tenths = (milliseconds + 50) / 100;
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
}
} // namespace

std::string GradeLine(const Grade& g)
{
    std::string out = "GRADE " + g.chapter + " " + std::to_string(g.number);
    if (g.crashed)
        return out + " won=no crashed=yes";
    const FirstTurn& f = g.firstTurn;
    out += g.won ? " won=yes shots=" + std::to_string(g.shots) : " won=no shots=- left=" + std::to_string(g.left);
    out += " progress=" + Share(f.progress, f.shots) + " firstwins=" + Share(f.wins, f.shots);
    out += " stars=" + std::to_string(g.stars) + " threestars=" + (g.ThreeStars() ? "yes" : "no");
    out += " balls=" + std::to_string(g.balls) + " grid=" + std::to_string(f.shots);
    return out + " seconds=" + Tenths(g.milliseconds);
}

Grade GradeOf(const Verdict& v)
{
    Grade g;
    g.won = v.won;
    g.shots = static_cast<int>(v.solution.shots.size());
    g.left = v.bottlesLeft;
    g.stars = v.stars;
    g.balls = v.ballsGiven;
    g.firstTurn = v.firstTurn;
    return g;
}

std::string GradeNumbers(const Grade& g)
{
    std::ostringstream out;
    // won is written as 0 or 1, the form that reading a bool back accepts.
    out << g.won << ' ' << g.shots << ' ' << g.left << ' ' << g.stars << ' ' << g.balls << ' ' << g.firstTurn.shots
        << ' ' << g.firstTurn.progress << ' ' << g.firstTurn.wins;
    return out.str();
}

// False when a number is missing or malformed; fields read before that point have already been
// overwritten in g.
bool ReadGradeNumbers(const std::string& line, Grade& g)
{
    std::istringstream in(line);
    return static_cast<bool>(in >> g.won >> g.shots >> g.left >> g.stars >> g.balls >> g.firstTurn.shots >>
                             g.firstTurn.progress >> g.firstTurn.wins);
}

} // namespace solver
