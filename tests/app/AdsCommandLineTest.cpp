// The simulated ad network as the command line sets it up: one headless run per --ads answer.
#include "../game/ads/AdsFixture.h"
#include <array>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <sys/wait.h>

namespace
{
namespace fs = std::filesystem;

/// Runs the game headless in the ads sandbox, a click on the watch button in frame 10; returns the
/// trace's "ad" and "clone" lines without their clock.
std::vector<std::string> AdLines(const fs::path& dir, const std::string& ads)
{
    // In the default run the reward comes in frame 430, so the press in frame 450 falls after it
    // and leaves 20 frames for what follows.
    std::ofstream(dir / "s.txt") << "10 click Canvas/WatchButton\n450 press 1222 50\n451 release 1222 50\n";
    // Saved data from an earlier run would change the starting state, and the test calls this
    // twice in the same directory.
    fs::remove_all(dir / "data");
    std::string cmd = std::string(TOPPLE_BINARY) +
                      " --headless --frames 470 --scene AdsSandbox --content-dir " +
                      ads_testing::ContentDir().string() + " --script " + (dir / "s.txt").string() +
                      " --trace " + (dir / "t.jsonl").string() + " --data-dir " + (dir / "data").string() +
                      " " + ads + " >/dev/null 2>&1";
    // std::system returns a wait status, so WIFEXITED has to hold before WEXITSTATUS means
    // anything. A failure is recorded without stopping, and the command is printed with it.
    int st = std::system(cmd.c_str());
    EXPECT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0) << cmd;
    std::vector<std::string> lines;
    std::ifstream in(dir / "t.jsonl");
    for (std::string line; std::getline(in, line);)
    {
        auto j = nlohmann::json::parse(line);
        if (j["ev"] == "ad" || j["ev"] == "clone")
        {
            j.erase("t");
            // dump writes keys in alphabetical order without spaces, which is why the expected
            // parts have "event", then "frame", then "message".
            lines.push_back(j.dump());
        }
    }
    return lines;
}

bool Has(const std::vector<std::string>& lines, const std::string& part)
{
    for (const std::string& l : lines)
        if (l.find(part) != std::string::npos)
            return true;
    return false;
}

struct AdsRun
{
    // Pasted into the command as raw text: "--ads no-fill" becomes two arguments and an empty
    // string adds none.
    std::string args;
    std::vector<std::string> expected; ///< parts of lines that must be there
    std::vector<std::string> absent;   ///< parts of lines that must not
};

// GoogleTest calls this to show the parameter in its output; without it the struct would appear as
// raw bytes.
void PrintTo(const AdsRun& run, std::ostream* os)
{
    *os << "'" << run.args << "'";
}

struct AdsCommandLine : ::testing::TestWithParam<AdsRun>
{
    fs::path dir;
    AdsCommandLine()
    {
        // mkdtemp replaces the X's in place, so it needs a writable array and not a string
        // literal. Each test gets its own directory.
        char tmpl[] = "/tmp/topple-adscli-XXXXXX";
        dir = mkdtemp(tmpl);
    }
    ~AdsCommandLine() override { fs::remove_all(dir); }
};
} // namespace

TEST_P(AdsCommandLine, TheNetworkAnswersAsAskedAndTheSameRunGivesTheSameLines)
{
    std::vector<std::string> lines = AdLines(dir, GetParam().args);
    for (const std::string& part : GetParam().expected)
        EXPECT_TRUE(Has(lines, part)) << part << "\n" << ::testing::PrintToString(lines);
    for (const std::string& part : GetParam().absent)
        EXPECT_FALSE(Has(lines, part)) << part;
    // A second full run must match in content, number and order of lines, which is stricter than
    // the part searches above.
    EXPECT_EQ(AdLines(dir, GetParam().args), lines);
}

// The frame numbers follow from the load time: 3 seconds puts the loaded event in frame 181, that
// is 3 x 60 + 1. That is far too late for the click in frame 10, so the last case expects the
// no-video clone and no show event.
INSTANTIATE_TEST_SUITE_P(
    Answers, AdsCommandLine,
    ::testing::Values(AdsRun{"",
                             {R"("event":"opening","frame":131)", R"("event":"userEarnedReward","frame":430)",
                              R"("event":"closed")", "ads/AdRewardGiven"},
                             {"ads/AdNoVideo"}},
                      AdsRun{"--ads no-fill",
                             {R"("event":"failedToLoad","frame":61,"message":"No fill.")", "ads/AdNoVideo"},
                             {R"("event":"show")"}},
                      AdsRun{"--ads fail-show", {R"("event":"failedToShow")"}, {R"("event":"opening")"}},
                      AdsRun{"--ads offline", {"ads/AdNoInternet"}, {"ads/AdLoading", R"("event":"show")"}},
                      AdsRun{"--ad-load-seconds 3",
                             {R"("event":"loaded","frame":181)", "ads/AdNoVideo"},
                             {R"("event":"show")"}}));
