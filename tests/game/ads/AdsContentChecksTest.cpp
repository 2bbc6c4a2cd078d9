/*
 * Checks the content rules for ads from both sides: the shipped controller and overlays must give
 * no message, and each copy broken by one text replacement must give exactly one. Both tests run
 * the whole checker and keep only the messages of the ads rules.
 */
#include "AdsFixture.h"
#include "engine/content/ContentChecker.h"
#include "game/GameContentChecks.h"
#include <fstream>
#include <sstream>

namespace
{
namespace fs = std::filesystem;

struct Breakage
{
    std::string file; ///< below content/
    std::string from;
    std::string to;
    std::string expected; ///< part of the one message the rules give
};

// Other rules run too, on a folder that holds just part of the game's content, so their messages
// are filtered out by the ": ads: " that follows the file name.
std::vector<std::string> AdsProblems(const fs::path& dir)
{
    std::vector<std::string> out;
    for (const std::string& p : engine::CheckAll(dir.string()))
        if (p.find(": ads: ") != std::string::npos)
            out.push_back(p);
    return out;
}
} // namespace

class AdsContentRules : public ::testing::TestWithParam<Breakage>
{
};

// Has a suite name of its own because GoogleTest doesn't let a plain TEST share a suite with tests
// that use a fixture class.
TEST(AdsContentRulesShipped, TheControllerAndItsOverlaysPass)
{
    engine::RegisterEngineTypes();
    game::RegisterGameTypes();
    game::AddGameContentChecks();
    engine::Log::SetQuiet(true);
    EXPECT_EQ(AdsProblems(ads_testing::ContentDir()), std::vector<std::string>{});
}

TEST_P(AdsContentRules, ABrokenCopyIsReported)
{
    // Registered again here, since this test may be the first or the only one to run in the
    // process.
    engine::RegisterEngineTypes();
    game::RegisterGameTypes();
    game::AddGameContentChecks();
    engine::Log::SetQuiet(true);
    char tmpl[] = "/tmp/topple-ads-broken-XXXXXX";
    fs::path dir = mkdtemp(tmpl);
    // ContentDir() is one folder shared by the whole run, so the breakage goes into a copy of it.
    fs::copy(ads_testing::ContentDir(), dir, fs::copy_options::recursive);
    const Breakage& b = GetParam();
    std::ifstream in(dir / b.file);
    std::stringstream text;
    text << in.rdbuf();
    std::string s = text.str();
    size_t at = s.find(b.from);
    // Stops when the text to break is gone from the file; otherwise an unbroken copy would be
    // checked.
    ASSERT_NE(at, std::string::npos) << b.from;
    s.replace(at, b.from.size(), b.to);
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // checker reads it.
    std::ofstream(dir / b.file) << s;

    std::vector<std::string> problems = AdsProblems(dir);
    // Asserted rather than expected, because the next line reads problems[0].
    ASSERT_EQ(problems.size(), 1u) << ::testing::PrintToString(problems);
    EXPECT_NE(problems[0].find(b.expected), std::string::npos) << problems[0];
    fs::remove_all(dir);
}

// Each row must break one ads rule only, or the count of one message fails. For example,
// rewardCoins going from 25 to 0 breaks just the rule that wants it above 0. An empty `to` deletes
// the text, as in the AdNoVideo row, which takes away the listener that closes the overlay.
INSTANTIATE_TEST_SUITE_P(
    Breakages, AdsContentRules,
    ::testing::Values(Breakage{"templates/ads/AdLoading.json", R"({"type": "Loadingadsoff"})",
                               R"({"type": "CloseOverlay"})", "needs Loadingadsoff on its root"},
                      Breakage{"templates/ads/AdNoVideo.json",
                               R"({"target": ".", "component": "CloseOverlay", "op": "Close"})", "",
                               "overlay 'ads/AdNoVideo' needs a close control"},
                      Breakage{"templates/ads/AdRewardGiven.json", R"({"type": "CloseOverlay"})",
                               R"({"type": "Loadingadsoff"})",
                               "overlay 'ads/AdRewardGiven' needs a close control"},
                      Breakage{"scenes/parts/AdsController.json", R"("novideoload": "ads/AdNoVideo",)",
                               R"("novideoload": null,)",
                               "needs AdloadingScreen, nointernetconnect, novideoload and rewardgivenob"},
                      Breakage{"scenes/parts/AdsController.json", R"("rewardCoins": 25,)",
                               R"("rewardCoins": 0,)", "needs rewardCoins above 0"},
                      Breakage{"scenes/parts/AdsController.json", R"("op": "RetryRewardedAdLoad")",
                               R"("op": "RequestAndLoadRewardedAd")",
                               "OnAdFailedToLoadEvent calls RequestAndLoadRewardedAd"}));
