// Runs the built topple binary as a player, designer or test would.
#include "RunTopple.h"
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <sys/wait.h>

namespace fs = std::filesystem;

namespace
{
using Result = testing_support::ToppleRun;

Result Topple(const std::string& args)
{
    return testing_support::RunTopple(args);
}

// Gives the whole file as one string, or an empty one if the file cannot be opened, so a missing
// trace shows up as a failed search.
std::string Read(const fs::path& p)
{
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Gives each test a fresh folder under /tmp, so every test starts with no saved prefs and leaves
// nothing behind.
struct CommandLine : ::testing::Test
{
    fs::path dir;
    CommandLine()
    {
        char tmpl[] = "/tmp/topple-cli-XXXXXX";
        dir = mkdtemp(tmpl);
    }
    ~CommandLine() override { fs::remove_all(dir); }
    // Begins with a space so that it can be added to the end of any argument list. Runs that share
    // it share their saved prefs, which is how `prefs` commands set up a game run and look at its
    // results.
    std::string Data() { return " --data-dir " + (dir / "data").string(); }
};
} // namespace

TEST_F(CommandLine, HeadlessRunsAreDeterministicAndTraceTheStart)
{
    // Each script line is a frame number, an action and its arguments. The temporary stream closes
    // at the end of the statement, so the file is complete before the binary reads it.
    std::ofstream(dir / "s.txt") << "5 press 640 360\n10 move 300 420\n30 release\n";
    std::string args = " --headless --frames 120 --scene Main --script " + (dir / "s.txt").string();
    ASSERT_EQ(Topple(args + " --trace " + (dir / "a.jsonl").string() + Data()).status, 0);
    // The first run may have saved something; without this the second would not start from the
    // same state and the traces could differ.
    fs::remove_all(dir / "data");
    ASSERT_EQ(Topple(args + " --trace " + (dir / "b.jsonl").string() + Data()).status, 0);
    std::string a = Read(dir / "a.jsonl");
    EXPECT_EQ(a, Read(dir / "b.jsonl"));
    EXPECT_NE(a.find("\"ev\":\"scene\""), std::string::npos);
    EXPECT_NE(a.find("\"name\":\"Main\""), std::string::npos);
    EXPECT_NE(a.find("\"text\":\"Lvl : 1\""), std::string::npos);
}

TEST_F(CommandLine, PastTheLastLevelTheLevelIsRedrawn)
{
    // The main chapter has 120 level objects.
    ASSERT_EQ(Topple("prefs set Level 150" + Data()).status, 0);
    ASSERT_EQ(Topple("--headless --frames 10 --scene Main --trace " + (dir / "t.jsonl").string() + Data()).status, 0);
    std::string t = Read(dir / "t.jsonl");
    EXPECT_NE(t.find("\"text\":\"Lvl : 151\""), std::string::npos);
    EXPECT_NE(t.find("\"line\":\"LevelNo150\""), std::string::npos);
    EXPECT_NE(t.find("\"template\":\"balls/Ball0\""), std::string::npos) << "the ball kind comes from the saved 150";
    // stoi stops at the newline after the number, and throws if nothing was printed for the key.
    Result level = Topple("prefs get Level" + Data());
    EXPECT_LT(std::stoi(level.out), 120) << "a level inside the list was saved";
}

// The player's level 7 is index 6 in the store. The list is compared as a whole, so any further
// key saved by the run would fail the test.
TEST_F(CommandLine, ALevelNamedAsThePlayerSeesItOpensAtOnceAndSavesOnlyWhatTheMenuPickWould)
{
    ASSERT_EQ(Topple("--headless --frames 5 --level breakable/7 --trace " + (dir / "t.jsonl").string() + Data()).status,
              0);
    std::string t = Read(dir / "t.jsonl");
    EXPECT_NE(t.find("\"name\":\"Main\""), std::string::npos);
    EXPECT_NE(t.find("\"text\":\"Lvl : 7\""), std::string::npos);
    EXPECT_NE(t.find("\"on\":true,\"path\":\"chapter2/Levels/Level7\""), std::string::npos) << t.substr(0, 3000);
    std::string list = Topple("prefs list" + Data()).out;
    EXPECT_EQ(list, "BreakableLevel\t6\t(int)\nCurrentActiveChapter\tBreakable\t(string)\n");

    // In turn: an unknown chapter, a number below 1, no number after the slash, no slash at all,
    // and a number past the chapter's end.
    for (const char* bad : {"mars/1", "jungle/0", "jungle/x", "jungle", "jungle/9999"})
        EXPECT_EQ(Topple(std::string("--headless --frames 5 --level ") + bad + Data()).status, 2) << bad;
    // The level is a good one here; what is refused is giving a level and a scene together.
    EXPECT_EQ(Topple("--headless --frames 5 --level jungle/1 --scene Test" + Data()).status, 2);
}

// `prefs set` picks the type from the key: Coins is an integer, UpGradeAmpunt a float,
// CurrentActiveChapter a string, and Stars12 an integer although it ends in a level number.
TEST_F(CommandLine, PrefsTakeTheirTypeFromTheGamesKeys)
{
    EXPECT_EQ(Topple("prefs set Coins 120" + Data()).status, 0);
    EXPECT_EQ(Topple("prefs set UpGradeAmpunt 0.4" + Data()).status, 0);
    EXPECT_EQ(Topple("prefs set CurrentActiveChapter Breakable" + Data()).status, 0);
    EXPECT_EQ(Topple("prefs set Stars12 3" + Data()).status, 0);
    // A value that does not fit the key's type is refused, and the 120 set before must survive it,
    // as the `prefs get` below shows.
    EXPECT_EQ(Topple("prefs set Coins many" + Data()).status, 2);
    EXPECT_EQ(Topple("prefs set Mystery 1" + Data()).status, 2) << "unknown keys need a type";
    EXPECT_EQ(Topple("prefs set Mystery 1 --string" + Data()).status, 0);
    EXPECT_EQ(Topple("prefs get Coins" + Data()).out, "120\n");
    // 0.4 has no exact float; the nearest one printed with nine significant digits is 0.400000006.
    EXPECT_EQ(Topple("prefs get UpGradeAmpunt" + Data()).out, "0.400000006\n");
    std::string list = Topple("prefs list" + Data()).out;
    EXPECT_NE(list.find("CurrentActiveChapter\tBreakable\t(string)"), std::string::npos);
    EXPECT_NE(list.find("Mystery\t1\t(string)"), std::string::npos);
    EXPECT_NE(list.find("Stars12\t3\t(int)"), std::string::npos);
    EXPECT_EQ(Topple("prefs clear" + Data()).status, 0);
    EXPECT_EQ(Topple("prefs list" + Data()).out, "");
}

TEST_F(CommandLine, ContentCheckPassesOnShippedContentAndNamesABrokenFile)
{
    Result ok = Topple("content check");
    EXPECT_EQ(ok.status, 0) << ok.out;
    // The broken files go into a copy, so the shipped content is left alone.
    fs::copy(fs::path(TOPPLE_SOURCE_DIR) / "content", dir / "content", fs::copy_options::recursive);
    // The 7 stands where a component object belongs, and the message must point at that very
    // entry, /components/0.
    std::ofstream(dir / "content/templates/props/PlatformWood.json") << "{\"format\": 1, \"name\": \"Platform\", \"components\": [7]}";
    Result bad = Topple("content check --content-dir " + (dir / "content").string());
    EXPECT_EQ(bad.status, 1);
    EXPECT_NE(bad.out.find("templates/props/PlatformWood.json: /components/0"), std::string::npos) << bad.out;

    // A scene that the level start-up cannot work with: too few ball slots.
    fs::copy(fs::path(TOPPLE_SOURCE_DIR) / "content/templates/props/PlatformWood.json",
             dir / "content/templates/props/PlatformWood.json", fs::copy_options::overwrite_existing);
    // The array is swapped in the text itself, from the key up to the first closing bracket after
    // it. This relies on the array holding no nested array. What is left has two slots where at
    // least seven are needed.
    std::string scene = Read(dir / "content/scenes/Main.json");
    size_t at = scene.find("\"balls\"");
    ASSERT_NE(at, std::string::npos);
    scene.replace(at, scene.find(']', at) - at + 1, "\"balls\": [null, null]");
    std::ofstream(dir / "content/scenes/Main.json") << scene;
    bad = Topple("content check --content-dir " + (dir / "content").string());
    EXPECT_EQ(bad.status, 1);
    EXPECT_NE(bad.out.find("scenes/Main.json: level start-up: 'GameManager' balls needs at least 7 slots"),
              std::string::npos)
        << bad.out;
}

// Status 2 stands for a wrong command line or script, apart from the 1 that `content check`
// returns for bad content.
TEST_F(CommandLine, BadUseExitsWithStatusTwo)
{
    EXPECT_EQ(Topple("--no-such-option").status, 2);
    // The second line has an unknown action. It is meant for frame 12 of a run of 5 frames, so the
    // script has to be checked in full and not step by step as frames come up.
    std::ofstream(dir / "bad.txt") << "10 press 1 2\n12 wiggle\n";
    Result r = Topple("--headless --frames 5 --script " + (dir / "bad.txt").string() + Data());
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.out.find("bad.txt:2:"), std::string::npos) << r.out;
    EXPECT_EQ(Topple("--help").status, 0);
    EXPECT_NE(Topple("--version").out.find("topple "), std::string::npos);
}

namespace
{
/// The value column of `topple prefs list` for a key, or "" when the key is not stored.
std::string Stored(const std::string& list, const std::string& key)
{
    std::istringstream in(list);
    std::string line;
    // The tab belongs to the match, so "Level" does not find the line of "LevelDone". For
    // "Coins\t120\t(int)" the value starts at 6 and the next tab is at 9, which gives the three
    // characters "120".
    while (std::getline(in, line))
        if (line.rfind(key + "\t", 0) == 0)
            return line.substr(key.size() + 1, line.find('\t', key.size() + 1) - key.size() - 1);
    return "";
}

struct Chapter
{
    const char* name;      ///< "CurrentActiveChapter"
    const char* folder;    ///< tests/levels/<folder>
    const char* levelKey;  ///< the chapter's level key
    const char* starKey;   ///< the star key of level index 0
    const char* doneKey;   ///< the cleared-level counter
};
// The jungle's keys have no prefix, while the other two chapters put their name in front of the
// same words.
const Chapter kChapters[] = {
    {"Jungle", "jungle", "Level", "Stars0", "LevelDone"},
    {"Breakable", "breakable", "BreakableLevel", "BreakableStars0", "BreakableLevelDone"},
    {"Chrismas", "chrismas", "ChrismasLevel", "ChrismasStars0", "ChrismasLevelDone"},
};
} // namespace

// Plays the stored script for the first level of each chapter and compares the store with the
// trace's outcome line, so the stars and coins are not written down here a second time.
TEST_F(CommandLine, EachChapterIsWonAndSavedAsTheRulesSay)
{
    for (const Chapter& c : kChapters)
    {
        // Coins are shared by the chapters. Starting from an empty store makes the saved total
        // equal to what this one win paid.
        fs::remove_all(dir / "data");
        std::string play = (fs::path(TOPPLE_SOURCE_DIR) / "tests/levels" / c.folder / "01.txt").string();
        ASSERT_TRUE(fs::exists(play)) << play;
        ASSERT_EQ(Topple("prefs set CurrentActiveChapter " + std::string(c.name) + Data()).status, 0);
        std::string trace = (dir / (std::string(c.folder) + "-win.jsonl")).string();
        ASSERT_EQ(Topple("--headless --frames 1500 --scene Main --script " + play + " --trace " + trace + Data()).status, 0);
        std::string t = Read(trace);
        size_t at = t.find("\"ev\":\"outcome\"");
        ASSERT_NE(at, std::string::npos) << c.name << ": no outcome";
        // Cuts out the outcome's own object, from the last opening brace before the match to the
        // first closing one after it. This works as long as the object has no nested braces.
        std::string outcome = t.substr(t.rfind('{', at), t.find('}', at) - t.rfind('{', at) + 1);
        // Gives the raw text between "key": and the next comma or brace, so strings keep their
        // quotes: result comes out as "win" with the quotes, stars as a bare number. The 3 counts
        // the key's two quotes and the colon. The key must be in the line.
        auto field = [&](const std::string& k) {
            size_t p = outcome.find("\"" + k + "\":");
            return outcome.substr(p + k.size() + 3, outcome.find_first_of(",}", p) - p - k.size() - 3);
        };
        EXPECT_EQ(field("result"), "\"win\"") << c.name;
        std::string list = Topple("prefs list" + Data()).out;
        EXPECT_EQ(Stored(list, c.starKey), field("stars")) << c.name << "\n" << list;
        EXPECT_EQ(Stored(list, "Coins"), field("coins")) << c.name << "\n" << list;
        EXPECT_EQ(Stored(list, c.doneKey), "1") << c.name << "\n" << list;
        EXPECT_EQ(Stored(list, c.levelKey), "") << c.name << ": the level key is untouched until next level";
        EXPECT_EQ(Stored(list, "CurrentActiveChapter"), c.name);
    }
}

// With no --scene the run opens on the menu. The script goes back at frame 10 and has another step
// at frame 20, which must not be reached although 600 frames were asked for.
TEST_F(CommandLine, BackOnTheMenusHomePageEndsTheRunWithStatusZero)
{
    std::ofstream(dir / "back.txt") << "10 key back\n20 call MenuPages MenuPages.ShowPage 2\n";
    std::string trace = (dir / "back.jsonl").string();
    Result r = Topple("--headless --frames 600 --script " + (dir / "back.txt").string() + " --trace " + trace + Data());
    EXPECT_EQ(r.status, 0) << r.out;
    std::string t = Read(trace);
    // The quit must be the last thing traced, so the text from the last opening brace on is looked
    // at.
    std::string last = t.substr(t.rfind('{', t.size() - 2));
    EXPECT_NE(last.find("\"ev\":\"app\""), std::string::npos) << last;
    EXPECT_NE(last.find("\"event\":\"quit\""), std::string::npos) << last;
    EXPECT_NE(last.find("\"frame\":10"), std::string::npos) << "the run ends with the frame of the Back";
    EXPECT_EQ(t.find("\"ev\":\"call\""), std::string::npos) << "no later step ran";
}

// The first press and release, at x 1000, is on the targets' side; the second, at x 130, is just
// behind the sling and does shoot. The order of the trace lines tells the two apart.
TEST_F(CommandLine, ATapOnTheTargetsSideCallsTheAimOffWithoutAShot)
{
    std::ofstream(dir / "tap.txt") << "30 press 1000 400\n34 release\n60 press 130 522\n64 release\n";
    std::string trace = (dir / "tap.jsonl").string();
    ASSERT_EQ(Topple("--headless --frames 100 --scene Main --script " + (dir / "tap.txt").string() + " --trace " +
                     trace + Data())
                  .status,
              0);
    std::string t = Read(trace);
    size_t cancel = t.find("\"ev\":\"aimCancel\"");
    ASSERT_NE(cancel, std::string::npos);
    // The search starts at the beginning of the cancel's own line, because "reason" may stand
    // before or after "ev".
    EXPECT_NE(t.find("\"reason\":\"ahead\"", t.rfind('{', cancel)), std::string::npos);
    // The first and the last match are at the same place when there is no second shot.
    EXPECT_EQ(t.find("\"ev\":\"shot\""), t.rfind("\"ev\":\"shot\"")) << "one shot: the second aim's";
    EXPECT_GT(t.find("\"ev\":\"shot\""), cancel);
    EXPECT_GT(t.find("\"ev\":\"aim\""), cancel) << "no aim line for the called-off one";
}

TEST_F(CommandLine, EachChapterIsLostWhenTheBallsRunOut)
{
    // A little pull just behind the sling for every ball, each falling short of the targets: the
    // level is lost after the last one. (A tap on the targets' side calls the aim off.)
    std::ofstream s(dir / "taps.txt");
    // Ball 0 is pressed at frame 2 and released at frame 4, ball 5 at 1502 and 1504. The 300
    // frames between give each ball time to finish, and the run of 2300 leaves room after the
    // last.
    for (int ball = 0; ball < 6; ++ball)
        s << 2 + ball * 300 << " press 130 522\n" << 4 + ball * 300 << " release\n";
    // The stream lives until the end of the test, so it must be closed here for the binary to read
    // the whole script.
    s.close();
    for (const Chapter& c : kChapters)
    {
        fs::remove_all(dir / "data");
        ASSERT_EQ(Topple("prefs set CurrentActiveChapter " + std::string(c.name) + Data()).status, 0);
        std::string trace = (dir / (std::string(c.folder) + "-loss.jsonl")).string();
        ASSERT_EQ(Topple("--headless --frames 2300 --scene Main --script " + (dir / "taps.txt").string() +
                         " --trace " + trace + Data())
                      .status,
                  0);
        std::string t = Read(trace);
        EXPECT_NE(t.find("\"result\":\"loss\""), std::string::npos) << c.name;
        EXPECT_EQ(t.find("\"result\":\"win\""), std::string::npos) << c.name;
        std::string list = Topple("prefs list" + Data()).out;
        // A loss must leave no star, cleared-level or coin entry at all, not even a zero.
        EXPECT_EQ(Stored(list, c.starKey), "") << list;
        EXPECT_EQ(Stored(list, c.doneKey), "") << list;
        EXPECT_EQ(Stored(list, "Coins"), "") << list;
    }
}

TEST_F(CommandLine, TheTraceGivesTheMusicAtTheVolumeItIsHeard)
{
    // The music object starts while the scene is built; the saved settings apply before that.
    struct Case
    {
        const char* scene;
        // The words given to `prefs set`, a key and its value; empty leaves the store without any
        // entry.
        std::string prefs;
        // The end of the expected trace line up to its closing brace, with the fields in
        // alphabetical order. Frame 0 shows that the sound starts before the first frame is run.
        std::string heard;
    } cases[] = {
        {"Main", "", "\"clip\":\"music_jungle\",\"ev\":\"sound\",\"frame\":0,\"source\":\"Music\",\"t\":0.0,\"volume\":0.5}"},
        {"Main", "Music 1", "\"clip\":\"music_jungle\",\"ev\":\"sound\",\"frame\":0,\"source\":\"Music\",\"t\":0.0,\"volume\":0.0}"},
        {"MainMenu", "MusicVolume 4", "\"clip\":\"music_menu\",\"ev\":\"sound\",\"frame\":0,\"source\":\"Music\",\"t\":0.0,\"volume\":0.2}"},
    };
    for (const Case& c : cases)
    {
        // Without this the Music 1 of the second case would still silence the third.
        fs::remove_all(dir / "data");
        if (!c.prefs.empty())
        {
            ASSERT_EQ(Topple("prefs set " + c.prefs + Data()).status, 0);
        }
        std::string trace = (dir / "t.jsonl").string();
        ASSERT_EQ(Topple("--headless --frames 2 --scene " + std::string(c.scene) + " --trace " + trace + Data()).status, 0);
        EXPECT_NE(Read(trace).find(c.heard), std::string::npos) << c.scene << " " << c.prefs << "\n" << Read(trace);
    }
}

// The same script is run twice, first as scripted runs are by default and then with the overview
// switched on. In the second run the press is used up by ending the look, so no aim follows.
TEST_F(CommandLine, ScriptedRunsSkipTheOpeningLookUnlessAsked)
{
    // Main level 2 hides bottles past the screen's edge; the script presses in its second frame.
    ASSERT_EQ(Topple("prefs set Level 1" + Data()).status, 0);
    std::ofstream(dir / "s.txt") << "2 press 59 607\n12 release\n";
    // `extra` must begin with a space. EXPECT is used because gtest's ASSERT macros cannot stand
    // in a function that returns a value.
    auto run = [&](const std::string& extra)
    {
        std::string trace = (dir / "t.jsonl").string();
        EXPECT_EQ(Topple("--headless --frames 60 --scene Main --script " + (dir / "s.txt").string() + " --trace " +
                         trace + extra + Data())
                      .status,
                  0);
        return Read(trace);
    };
    std::string plain = run("");
    EXPECT_EQ(plain.find("\"ev\":\"overview\""), std::string::npos);
    EXPECT_NE(plain.find("\"ev\":\"shot\""), std::string::npos) << "the stored play's first shot";
    std::string looked = run(" --overview on");
    size_t start = looked.find("\"phase\":\"start\"");
    ASSERT_NE(start, std::string::npos);
    // The comma after the number keeps frame 1 from matching 10 or 12.
    EXPECT_NE(looked.find("\"frame\":1,", looked.rfind('{', start)), std::string::npos);
    size_t end = looked.find("\"reason\":\"touch\"");
    ASSERT_NE(end, std::string::npos) << "the press skipped the look";
    EXPECT_NE(looked.find("\"frame\":2,", looked.rfind('{', end)), std::string::npos);
    EXPECT_EQ(looked.find("\"ev\":\"aim\""), std::string::npos) << "the skipping press aimed nothing";
}
