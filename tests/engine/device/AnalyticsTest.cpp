/*
 * Checks that the JSON Lines writer adds to an existing file and that reporting an event never
 * depends on the file or the service being there.
 */
#include "engine/device/Analytics.h"
#include "engine/device/Device.h"
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

TEST(AnalyticsTest, EventsAreAppendedOneJsonObjectPerLineAcrossRuns)
{
    // mkdtemp replaces the X's in place, so it needs a writable string, not a literal.
    std::string pattern = ::testing::TempDir() + "topple-analytics-XXXXXX";
    std::filesystem::path dir = mkdtemp(pattern.data());
    std::string file = (dir / "analytics.jsonl").string();
    {
        // The first writer is destroyed at the end of this block, before the second opens the same
        // file, as in two separate runs.
        engine::Device d;
        d.analytics = std::make_unique<engine::JsonLinesAnalytics>(file);
        d.ReportEvent("7 Level");
    }
    {
        engine::JsonLinesAnalytics second(file);
        second.CustomEvent("name with \"quotes\"");
    }
    std::ifstream in(file);
    std::string line;
    std::vector<std::string> names;
    while (std::getline(in, line))
        names.push_back(nlohmann::json::parse(line).at("event").get<std::string>());
    EXPECT_EQ(names, (std::vector<std::string>{"7 Level", "name with \"quotes\""}));
    std::filesystem::remove_all(dir);
}

TEST(AnalyticsTest, AnUnwritableFileDropsEventsWithoutFailing)
{
    engine::JsonLinesAnalytics a("/nonexistent-dir/analytics.jsonl");
    a.CustomEvent("MusicOnClicked");
    a.CustomEvent("MusicOffClicked");
    engine::Device none;
    none.ReportEvent("RewardedAdClick"); // no service: the trace only
    SUCCEED();
}
