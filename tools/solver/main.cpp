// topple-solver: finds a winning play for levels of the game scene and writes it as a script.
//
//   topple-solver [--chapter jungle|breakable|chrismas] [--index N] [--file LEVEL.json] [--grade]
//                 [--out DIR] [--jobs N] [--branches N] [--content DIR] [--verbose]
//
// Without --chapter every chapter is solved, without --index every level of the chapter; --file
// names one level by its file. Each level runs in a process of its own (the engine is one per
// process); each turn plays the whole grid of shots in forked copies of that process. Prints one
// line per level, WIN or FAIL, and a summary (with --grade one GRADE line per level and the time
// taken); with --out writes the winning scripts as DIR/<chapter>/NN.txt (NN = index + 1).
#include "tools/solver/Forked.h"
#include "tools/solver/Grade.h"
#include "tools/solver/LevelFile.h"
#include "tools/solver/LevelPlay.h"
#include "tools/solver/Search.h"
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace
{

// The settings of one run. An empty `chapter` selects all chapters and a negative `index` all
// levels; Parse fills both from the level file when `file` is set.
struct Args
{
    std::string chapter;
    int index = -1;
    std::string out;
    std::string file;
    bool grade = false;
    std::string content = TOPPLE_SOURCE_CONTENT_DIR;
    // Keeps an explicit --content from being replaced by the content directory that --file finds.
    bool contentGiven = false;
    solver::SearchOptions search = solver::DefaultSearch();
};

// Fills `a` from the command line. On false the reason is already on stderr, and main only has to
// return 2.
bool Parse(int argc, char** argv, Args& a)
{
    // hardware_concurrency may return 0 when the count is unknown, hence the floor of 1. Set
    // before the loop so that --jobs can override it.
    a.search.jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    for (int i = 1; i < argc; ++i)
    {
        std::string k = argv[i];
        // Takes the next argument and moves `i` past it, so the loop does not read it as an
        // option. At the end of the line it gives null, which makes the condition below false and
        // leads to the usage text. The name is tested first, so an unknown option consumes
        // nothing.
        auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        const char* v = nullptr;
        if (k == "--verbose")
            a.search.verbose = true;
        else if (k == "--grade")
            a.grade = true;
        else if ((k == "--chapter" || k == "--index" || k == "--out" || k == "--jobs" || k == "--branches" ||
                  k == "--content" || k == "--file") &&
                 (v = value()))
        {
            if (k == "--chapter")
                a.chapter = v;
            else if (k == "--index")
                a.index = std::atoi(v);
            else if (k == "--out")
                a.out = v;
            else if (k == "--jobs")
                a.search.jobs = std::atoi(v);
            else if (k == "--branches")
                a.search.branches = std::atoi(v);
            else if (k == "--file")
                a.file = v;
            else
                a.content = v, a.contentGiven = true;
        }
        else
        {
            std::fprintf(stderr,
                         "usage: topple-solver [--chapter jungle|breakable|chrismas] [--index N] [--file LEVEL.json]\n"
                         "                     [--grade] [--out DIR] [--jobs N] [--branches N] [--content DIR]\n"
                         "                     [--verbose]\n");
            return false;
        }
    }
    // Handled after all options are read, so the file's chapter and index win over --chapter and
    // --index wherever they stand.
    if (!a.file.empty())
    {
        std::string error;
        std::optional<solver::LevelFile> level = solver::ParseLevelFile(a.file, error);
        if (!level)
        {
            std::fprintf(stderr, "topple-solver: %s\n", error.c_str());
            return false;
        }
        a.chapter = std::string(level->chapter->folder);
        a.index = level->index;
        // The level is played in the content it belongs to, another checkout's too.
        if (!a.contentGiven && !level->contentDir.empty())
            a.content = level->contentDir;
    }
    // An unknown name would match no chapter in main's loop, and the run would end with 0 as if
    // all had been won.
    if (!a.chapter.empty() && !solver::FindChapter(a.chapter))
    {
        std::fprintf(stderr, "topple-solver: no chapter '%s'\n", a.chapter.c_str());
        return false;
    }
    return true;
}

// Index 0 gives "01.txt" and index 99 gives "100.txt". main cuts the last four characters to get
// the level's number for its report.
std::string FileName(int index)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d.txt", index + 1);
    return buf;
}

/// The number of level objects of a chapter, read from the loaded scene in a child process.
int LevelCount(const Args& a, const solver::Chapter& c)
{
    // The scene is loaded in a child so that this process holds no engine when it later forks one
    // child per level. The count comes back as text; an empty result counts as 0 levels.
    std::vector<std::string> r = solver::ForEachForked(1, 1,
                                                       [&](size_t)
                                                       {
                                                           solver::LevelPlay play(a.content, c, 0);
                                                           return std::to_string(play.LevelCount(c));
                                                       });
    return r[0].empty() ? 0 : std::atoi(r[0].c_str());
}

/// Solves one level in a child process; its report line, or empty when it crashed.
std::string SolveLevel(const Args& a, const solver::Chapter& c, int index)
{
    // The child's only way back to main is this string: line one is WIN or FAIL with a number,
    // line two the grade numbers, and the rest the script. main splits it in that order, so both
    // places must change together.
    std::vector<std::string> r = solver::ForEachForked(
        1, 1,
        [&](size_t)
        {
            solver::LevelPlay play(a.content, c, index);
            solver::Verdict v = solver::Solve(play, a.search);
            // Only a win is saved to disk, and the child does it itself; a lost level's best play
            // travels in the report alone.
            if (v.won && !a.out.empty())
            {
                std::filesystem::path dir = std::filesystem::path(a.out) / std::string(c.folder);
                std::filesystem::create_directories(dir);
                std::ofstream(dir / FileName(index)) << solver::ScriptFile(
                    v.solution, std::string(c.storeName), std::string(c.levelKey), index);
            }
            // The number's meaning depends on the word: "WIN 3" is three shots played, "FAIL 2" is
            // two bottles left standing.
            std::string line = v.won ? "WIN " + std::to_string(v.solution.shots.size())
                                     : "FAIL " + std::to_string(v.bottlesLeft);
            return line + "\n" + solver::GradeNumbers(solver::GradeOf(v)) + "\n" +
                   solver::ScriptFile(v.solution, std::string(c.storeName), std::string(c.levelKey), index);
        });
    return r[0];
}

/// Milliseconds since `start`.
long Since(std::chrono::steady_clock::time_point start)
{
    return static_cast<long>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count());
}

std::string Seconds(long milliseconds)
{
    // Adding 50 rounds to the nearest tenth: 61949 ms gives 619 and "61.9 s", 61950 ms gives 620
    // and "62.0 s".
    long tenths = (milliseconds + 50) / 100;
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + " s";
}

} // namespace

// Exit status: 0 when no played level failed, 1 when at least one did, 2 for bad arguments or a
// level file whose index the scene does not list.
int main(int argc, char** argv)
{
    Args a;
    if (!Parse(argc, argv, a))
        return 2;
    int failed = 0, graded = 0;
    const auto started = std::chrono::steady_clock::now();
    for (const solver::Chapter& c : solver::kChapters)
    {
        if (!a.chapter.empty() && a.chapter != c.folder)
            continue;
        int count = LevelCount(a, c);
        // Can be checked only here, because the number of levels is known once the scene has been
        // loaded.
        if (!a.file.empty() && a.index >= count)
        {
            std::fprintf(stderr, "topple-solver: %s is level index %d, but the game scene lists %d levels of %.*s\n",
                         a.file.c_str(), a.index, count, static_cast<int>(c.folder.size()), c.folder.data());
            return 2;
        }
        int won = 0, shots = 0, most = 0, chapterGraded = 0;
        const auto chapterStarted = std::chrono::steady_clock::now();
        for (int i = 0; i < count; ++i)
        {
            if (a.index >= 0 && i != a.index)
                continue;
            if (a.search.verbose)
                std::fprintf(stderr, "%.*s index %d\n", static_cast<int>(c.folder.size()), c.folder.data(),
                             i);
            const auto levelStarted = std::chrono::steady_clock::now();
            std::string report = SolveLevel(a, c, i);
            // An empty report passes through these cuts without a special case: find gives npos,
            // npos + 1 wraps to 0, and all four strings come out empty, so `win` is false and the
            // level counts as failed.
            std::string head = report.substr(0, report.find('\n'));
            std::string rest = report.substr(report.find('\n') + 1);
            std::string numbers = rest.substr(0, rest.find('\n'));
            std::string script = rest.substr(rest.find('\n') + 1);
            bool win = head.rfind("WIN ", 0) == 0;
            if (a.grade)
            {
                solver::Grade g;
                // A report whose numbers cannot be read is graded as crashed, the same as an empty
                // one.
                g.crashed = report.empty() || !solver::ReadGradeNumbers(numbers, g);
                g.chapter = std::string(c.folder);
                g.number = i + 1;
                // Covers the whole child run, loading the level as well as searching it.
                g.milliseconds = Since(levelStarted);
                std::printf("%s\n", solver::GradeLine(g).c_str());
                // Shows the line as soon as its level is done, and leaves no buffered text for the
                // next level's child to inherit.
                std::fflush(stdout);
                ++chapterGraded, ++graded;
                failed += win ? 0 : 1;
                // Skips the play's listing and the win tallies below, which only the ungraded
                // summary uses.
                continue;
            }
            std::printf("%.*s %s (index %d): %s\n", static_cast<int>(c.folder.size()), c.folder.data(),
                        FileName(i).substr(0, FileName(i).size() - 4).c_str(), i,
                        report.empty() ? "FAIL (crashed)"
                        : win          ? (head + " shots").c_str()
                                       : (head + " bottles left").c_str());
            // Lists the play without its '#' header lines, for a lost level too. Each script line
            // ends in a newline, so stopping at the last one drops nothing.
            for (size_t at = 0, nl; (nl = script.find('\n', at)) != std::string::npos; at = nl + 1)
                if (script[at] != '#')
                    std::printf("    %s\n", script.substr(at, nl - at).c_str());
            std::fflush(stdout);
            if (win)
            {
                ++won;
                // Skips the four characters of "WIN ", so "WIN 3" yields 3.
                int n = std::atoi(head.c_str() + 4);
                shots += n;
                most = std::max(most, n);
            }
            else
                ++failed;
        }
        // Summed up only when the whole chapter was run; --file sets the index too, so a single
        // level gets no summary.
        if (a.index < 0 && a.grade)
            std::printf("# %.*s: %d levels graded in %s\n", static_cast<int>(c.folder.size()), c.folder.data(),
                        chapterGraded, Seconds(Since(chapterStarted)).c_str());
        else if (a.index < 0)
            std::printf("%.*s: %d of %d levels won, %d shots in all, at most %d on a level\n",
                        static_cast<int>(c.folder.size()), c.folder.data(), won, count, shots, most);
    }
    if (a.grade && a.chapter.empty())
        std::printf("# all chapters: %d levels graded in %s with --jobs %d\n", graded, Seconds(Since(started)).c_str(),
                    a.search.jobs);
    return failed == 0 ? 0 : 1;
}
