/*
 * Sends four changes of one flag through game::SetTracedFlag while the trace writes to a temporary
 * file, then reads that file back as one JSON object per line to see which changes were recorded.
 */
#include "game/targets/FlagTrace.h"
#include "engine/core/Trace.h"
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

TEST(FlagTrace, EveryRaiseAndOnlyTheClearOfARaisedFlagAreTraced)
{
    char tmpl[] = "/tmp/topple-flagtrace-XXXXXX";
    // mkdtemp writes the name it picked over the X's, so it needs a writable array and not a
    // string literal.
    std::filesystem::path dir = mkdtemp(tmpl);
    ASSERT_TRUE(engine::Trace::Get().Open((dir / "t.jsonl").string()));
    bool flag = false;
    game::SetTracedFlag(flag, "isHitted", false); // down already: nothing
    game::SetTracedFlag(flag, "isHitted", true);
    game::SetTracedFlag(flag, "isHitted", true); // raised again: traced again
    game::SetTracedFlag(flag, "isHitted", false);
    // Closed before the file is read, so that no line is still waiting in a buffer.
    engine::Trace::Get().Close();
    std::ifstream in(dir / "t.jsonl");
    std::vector<bool> values;
    for (std::string line; std::getline(in, line);)
    {
        nlohmann::json j = nlohmann::json::parse(line);
        EXPECT_EQ(j["ev"], "flag");
        EXPECT_EQ(j["name"], "isHitted");
        values.push_back(j["value"].get<bool>());
    }
    std::filesystem::remove_all(dir);
    EXPECT_EQ(values, (std::vector<bool>{true, true, false}));
    EXPECT_FALSE(flag);
}
