/*
 * Builds script text with one newline-ended line per event, each starting with its frame number;
 * ScriptFile puts the header first, then the panel click, then the shots.
 */
#include "tools/solver/Shot.h"

namespace solver
{

std::string ScriptLines(const Shot& s)
{
    std::string out = std::to_string(s.pressFrame) + " press " + std::to_string(s.x) + " " +
                      std::to_string(s.y) + "\n" + std::to_string(s.releaseFrame) + " release\n";
    // The second touch is held for 3 frames: a splitFrame of 120 gives "120 press 640 200" and
    // "123 release".
    if (s.splitFrame > 0)
        out += std::to_string(s.splitFrame) + " press " + std::to_string(kSplitX) + " " +
               std::to_string(kSplitY) + "\n" + std::to_string(s.splitFrame + 3) + " release\n";
    return out;
}

std::string PanelClickLine(long frame)
{
    return std::to_string(frame) + " click MultiPanel/MultiBallPanel/OkButton\n";
}

std::string ScriptFile(const Solution& sol, const std::string& chapter, const std::string& levelKey,
                       int index)
{
    std::string out = "# A winning play found by topple-solver; tests/smoke/levels_winnable.sh replays it.\n";
    out += "# chapter " + chapter + "\n";
    out += "# key " + levelKey + " " + std::to_string(index) + "\n";
    out += "# frames " + std::to_string(sol.frames) + "\n";
    // Frame 0 stands for no panel, so no click line is written then.
    if (sol.panelClickFrame > 0)
        out += PanelClickLine(sol.panelClickFrame);
    for (const Shot& s : sol.shots)
        out += ScriptLines(s);
    return out;
}

} // namespace solver
