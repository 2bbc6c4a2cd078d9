/*
 * Feeds argument lists to the command-line parser and checks the fields it fills, what stays unset
 * and what it refuses. The tests go through one helper, which hands back an empty optional for a
 * refused line and, on request, the parser's message. Accepted lines are checked field by field,
 * and the refused ones run as a table at the end.
 */
#include "app/Options.h"
#include <gtest/gtest.h>

using app::Options;

// The list starts at the first real argument, without the program's name. `err` may be left out by
// tests that do not look at the message.
static std::optional<Options> Parse(std::vector<std::string> args, std::string* err = nullptr)
{
    std::string e;
    auto o = app::ParseOptions(args, e);
    if (err)
        *err = e;
    return o;
}

TEST(Options, HeadlessRun)
{
    auto o = Parse({"--headless", "--frames", "120", "--scene", "Main", "--trace", "t.jsonl", "--data-dir", "d"});
    ASSERT_TRUE(o);
    EXPECT_TRUE(o->headless);
    EXPECT_EQ(o->frames, 120);
    EXPECT_EQ(o->scene, "Main");
    EXPECT_EQ(o->traceFile, "t.jsonl");
    EXPECT_EQ(o->dataDir, "d");
}

TEST(Options, FullscreenWindow)
{
    auto o = Parse({"--fullscreen", "--scene", "Main"});
    ASSERT_TRUE(o);
    EXPECT_TRUE(o->fullscreen);
    EXPECT_FALSE(Parse({"--scene", "Main"})->fullscreen);
    EXPECT_NE(app::HelpText().find("--fullscreen"), std::string::npos);
}

TEST(Options, SimulatedAds)
{
    auto o = Parse({"--ads", "no-fill", "--ad-load-seconds", "0.5"});
    ASSERT_TRUE(o);
    EXPECT_EQ(o->ads, "no-fill");
    // 0.5 has an exact binary form, so plain equality holds for the float.
    EXPECT_EQ(o->adLoadSeconds, 0.5f);
}

TEST(Options, OverviewSwitch)
{
    // Unset is a state of its own, apart from "off", which the two lines below tell from "on".
    EXPECT_FALSE(Parse({})->overview) << "unset: the app decides by the script";
    EXPECT_EQ(Parse({"--overview", "on"})->overview, true);
    EXPECT_EQ(Parse({"--overview", "off"})->overview, false);
}

TEST(Options, MeasuredPlays)
{
    auto o = Parse({"--frame-times", "30", "--fixed-step", "--frames", "600"});
    ASSERT_TRUE(o);
    EXPECT_EQ(o->frameTimesFrom, 30);
    EXPECT_TRUE(o->fixedStep);
    EXPECT_FALSE(Parse({})->frameTimesFrom);
    EXPECT_FALSE(Parse({})->fixedStep);
    EXPECT_NE(app::HelpText().find("--frame-times FIRST"), std::string::npos);
}

TEST(Options, PrefsCommands)
{
    auto o = Parse({"prefs", "set", "Level", "85", "--data-dir", "d"});
    ASSERT_TRUE(o);
    EXPECT_EQ(o->mode, Options::Mode::Prefs);
    // The words after `prefs` are kept in order, and `--data-dir d` is taken out of them.
    EXPECT_EQ(o->prefsArgs, (std::vector<std::string>{"set", "Level", "85"}));
    EXPECT_EQ(o->dataDir, "d");
    // A value with a leading minus is a number here, not an unknown option.
    EXPECT_TRUE(Parse({"prefs", "set", "Coins", "-5"}));
    EXPECT_TRUE(Parse({"prefs", "set", "Name", "x", "--string"}));
}

TEST(Options, Refusals)
{
    // Among these, a headless run must state its frames, while a windowed one need not, and frame
    // 0 is refused for `--frame-times`.
    const std::vector<std::vector<std::string>> bad = {
        {"--bogus"}, {"--headless"}, {"--headless", "--frames", "-3"},
        {"--headless", "--frames", "ten"}, {"--scene"}, {"prefs"}, {"prefs", "get"}, {"prefs", "set", "Level"},
        {"content"}, {"--data-dir", ""}, {"--ads", "sometimes"}, {"--ads"}, {"--ad-load-seconds", "-1"},
        {"--ad-load-seconds", "soon"}, {"--overview", "maybe"}, {"--overview"}, {"--frame-times"},
        {"--frame-times", "0"}, {"--frame-times", "soon"},
    };
    for (const auto& args : bad)
    {
        std::string err;
        // The first argument names the failing case, so no list in the table may be empty.
        EXPECT_FALSE(Parse(args, &err)) << args[0];
        EXPECT_FALSE(err.empty());
    }
}
