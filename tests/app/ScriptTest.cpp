/*
 * Checks the parser of input scripts, in which each line gives a frame, a kind of step and its
 * arguments. One script with every kind must come back as steps in order with their fields filled.
 * A table of broken lines must be refused with a message that starts with the file name and line
 * number.
 */
#include "app/Script.h"
#include <gtest/gtest.h>

using app::ScriptStep;

TEST(Script, ParsesEveryKindOfStep)
{
    std::string error;
    auto steps = app::ParseScript("# aim and shoot\n"
                                  "10 press 200 400\n"
                                  "12 move 150.5 420\n"
                                  "20 release\n"
                                  "20 click Canvas/PauseButton\n"
                                  "30 call GameManager GameManager.TouchControl 1\n"
                                  "31 call Menu MenuManager.Pick \"Breakable\"\n"
                                  "40 screenshot shot.png\n"
                                  "50 key back\n"
                                  "51 key escape\n"
                                  "60 background\n"
                                  "61 foreground\n"
                                  "62 zoom 0.5\n",
                                  "s.txt", error);
    ASSERT_TRUE(steps) << error;
    // Thirteen lines give twelve steps, as the # line makes none. This is an ASSERT because the
    // checks below index up to 11.
    ASSERT_EQ(steps->size(), 12u);
    EXPECT_EQ((*steps)[0].kind, ScriptStep::Kind::Press);
    EXPECT_EQ((*steps)[0].frame, 10);
    EXPECT_EQ((*steps)[1].point, (engine::Vec2{150.5f, 420.0f}));
    // A release may come without coordinates, and it shares frame 20 with the click after it.
    EXPECT_FALSE((*steps)[2].hasPoint);
    EXPECT_EQ((*steps)[3].path, "Canvas/PauseButton");
    // The first word after `call` names the object; the second is split at its dot into component
    // and operation.
    EXPECT_EQ((*steps)[4].component, "GameManager");
    EXPECT_EQ((*steps)[4].op, "TouchControl");
    // A bare 1 becomes an integer, while quotes make a string and are not kept in it.
    EXPECT_EQ((*steps)[4].arg.kind, engine::OpArg::Kind::Int);
    EXPECT_EQ((*steps)[4].arg.i, 1);
    EXPECT_EQ((*steps)[5].arg.kind, engine::OpArg::Kind::String);
    EXPECT_EQ((*steps)[5].arg.s, "Breakable");
    EXPECT_EQ((*steps)[6].kind, ScriptStep::Kind::Screenshot);
    EXPECT_EQ((*steps)[7].kind, ScriptStep::Kind::Back);
    EXPECT_EQ((*steps)[8].kind, ScriptStep::Kind::Back) << "Escape is the desktop's Back";
    EXPECT_EQ((*steps)[9].kind, ScriptStep::Kind::Background);
    EXPECT_EQ((*steps)[10].kind, ScriptStep::Kind::Foreground);
    EXPECT_EQ((*steps)[11].kind, ScriptStep::Kind::Zoom);
    EXPECT_EQ((*steps)[11].zoom, 0.5f);
}

TEST(Script, MalformedLinesNameFileAndLine)
{
    struct Case
    {
        const char* text;
        const char* where;
    } cases[] = {
        {"press 1 2\n", "s.txt:1:"},
        {"0 press 1 2\n", "s.txt:1:"},
        {"5 press 1\n", "s.txt:1:"},
        {"5 press one two\n", "s.txt:1:"},
        {"\n5 jump\n", "s.txt:2:"},
        {"5 click\n", "s.txt:1:"},
        {"5 call GameManager TouchControl 1\n", "s.txt:1:"},
        {"9 release\n3 release\n", "s.txt:2:"},
        {"5\n", "s.txt:1:"},
        {"5 key\n", "s.txt:1:"},
        {"5 key space\n", "s.txt:1:"},
        {"5 background now\n", "s.txt:1:"},
        {"5 zoom\n", "s.txt:1:"},
        {"5 zoom 0\n", "s.txt:1:"},
        {"5 zoom far\n", "s.txt:1:"},
    };
    for (const Case& c : cases)
    {
        std::string error;
        EXPECT_FALSE(app::ParseScript(c.text, "s.txt", error)) << c.text;
        EXPECT_EQ(error.rfind(c.where, 0), 0u) << error;
    }
}
