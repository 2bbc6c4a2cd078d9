// Bad content against the checker and the game, both run as the built binary: never a crash,
// always the file named.
#include "RunTopple.h"
#include "tests/ContentFormat.h"
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <map>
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

// Puts `levels` copies of `open` before `inner` and as many of `close` after it: Nested(2, "[",
// "]", "") gives "[[]]".
std::string Nested(int levels, const char* open, const char* close, const char* inner)
{
    std::string text;
    for (int i = 0; i < levels; ++i)
        text += open;
    text += inner;
    for (int i = 0; i < levels; ++i)
        text += close;
    return text;
}

// `objects` must be a whole JSON array, brackets included, since it is pasted in as it stands. The
// scene is named S, the name the game is started with below.
std::string Scene(const std::string& objects)
{
    return R"({"scene": "S", "objects": )" + objects + "}";
}

/// A file that lists `count` includes of `next`: each level multiplies what the one above builds.
std::string Fan(const std::string& next, int count)
{
    // The separator goes before every entry but the first, so the list has no trailing comma,
    // which JSON does not allow.
    std::string list;
    for (int i = 0; i < count; ++i)
        list += std::string(i ? ", " : "") + R"({"include": ")" + next + R"("})";
    return R"({"objects": [)" + list + "]}";
}

struct BadContent
{
    // Shown when a check fails, and also the name of the case's own folder, so it must differ from
    // row to row and hold neither a slash nor a single quote.
    const char* what;
    // A function, so that the large texts are built when their case runs and not when the table is
    // set up.
    std::function<std::map<std::string, std::string>()> files; ///< besides the scene's sprite
    const char* named;                                         ///< in the checker's and game's output
    bool sceneFails;                                           ///< the game cannot build scene S
    const char* outside = nullptr; ///< a link: "link=target" (target beside content/)
};

const BadContent kCases[] = {
    {"an array nested 60,000 deep",
     [] {
         return std::map<std::string, std::string>{{"scenes/S.json", Nested(60000, "[", "]", "")}};
     },
     "scenes/S.json: bad JSON: arrays and objects nested more than 64 deep", true},
    {"an object nested 60,000 deep in an include",
     []
     {
         // The depth is reached in an included file, so the message names that file and not the
         // scene, and the game still runs.
         return std::map<std::string, std::string>{
             {"scenes/S.json", Scene(R"([{"include": "levels/deep.json"}])")},
             {"levels/deep.json", Nested(60000, R"({"a": )", "}", "1")}};
     },
     "levels/deep.json: bad JSON: arrays and objects nested more than 64 deep", false},
    {"a number past a double",
     []
     {
         // 1e999 is beyond the largest double, about 1.8e308, so the JSON parser itself gives up.
         // The expected text ends at the line number and leaves the column open.
         return std::map<std::string, std::string>{
             {"scenes/S.json", Scene(R"([{"name": "A", "rotation": 1e999}])")}};
     },
     "scenes/S.json: bad JSON: number overflow parsing '1e999' at line 1", true},
    {"a number past a float, in a template",
     []
     {
         // 1e39 fits a double but not a float, whose largest value is about 3.4e38.
         return std::map<std::string, std::string>{
             {"scenes/S.json", Scene(R"([{"template": "T"}])")},
             {"templates/T.json", R"({"name": "T", "position": [1e39, 0]})"}};
     },
     "templates/T.json: bad JSON: the number 1e39 is out of range", false},
    {"an integer past 32 bits",
     []
     {
         // 3000000000 is above 2147483647, the largest signed 32-bit integer.
         return std::map<std::string, std::string>{
             {"scenes/S.json",
              Scene(
                  R"([{"name": "A", "components": [{"type": "SpriteRenderer", "sortingOrder": 3000000000}]}])")}};
     },
     "scenes/S.json: bad JSON: the integer 3000000000 is out of range", true},
    {"a string of 20,000 bytes",
     []
     {
         return std::map<std::string, std::string>{
             {"scenes/S.json", Scene(R"([{"name": ")" + std::string(20000, 'n') + R"("}])")}};
     },
     "scenes/S.json: bad JSON: a string longer than 16384 bytes", true},
    {"a file of 5 MB",
     []
     {
         // The object is 26 bytes long and 5 << 20 is 5242880, which gives the 5242906 bytes of
         // the message; the limit named there is 4 << 20. Changing this text changes the expected
         // number.
         return std::map<std::string, std::string>{
             {"scenes/S.json", Scene(R"([{"include": "levels/big.json"}])")},
             {"levels/big.json", R"({"format": 1, "name": "B"})" + std::string(5 << 20, ' ')}};
     },
     "levels/big.json: the file has 5242906 bytes; a content file may have at most 4194304", false},
    {"an include loop",
     []
     {
         // The scene includes a, a includes b and b includes a again. The message names b, where
         // the loop closes.
         return std::map<std::string, std::string>{
             {"scenes/S.json", Scene(R"([{"include": "levels/a.json"}])")},
             {"levels/a.json", R"({"include": "levels/b.json"})"},
             {"levels/b.json", R"({"include": "levels/a.json"})"}};
     },
     "levels/b.json: /include: the include 'levels/a.json' contains itself", false},
    {"a template whose includes blow up",
     []
     {
         // The template includes f1 once, and f1 to f5 each include the next file 12 times, so f6
         // would be built 12 to the power of 5, or 248,832 times, from a handful of tiny files.
         std::map<std::string, std::string> f{
             {"scenes/S.json", Scene(R"([{"template": "T"}])")},
             {"templates/T.json", R"({"name": "T", "children": [{"include": "levels/f1.json"}]})"},
             {"levels/f6.json", R"({"name": "Leaf", "components": [{"type": "SpriteRenderer"}]})"}};
         for (int i = 1; i < 6; ++i)
             f["levels/f" + std::to_string(i) + ".json"] =
                 Fan("levels/f" + std::to_string(i + 1) + ".json", 12);
         return f;
     },
     "objects and components; building of 'scenes/S.json' stopped", true},
    {"an include and a sprite out of the folder",
     []
     {
         // Seen from content/ and content/sprites/, both paths lead to files that the test does
         // write beside content/, so a refusal cannot come from a missing file. The message looked
         // for is the one about the include.
         return std::map<std::string, std::string>{
             {"scenes/S.json",
              Scene(
                  R"([{"include": "../outside.json"}, {"name": "A", "components": [{"type": "SpriteRenderer", "sprite": "../../outside"}]}])")}};
     },
     "scenes/S.json: /objects/0/include: cannot include '../outside.json': '..' in the path", false},
    {"a sprite linked out of the folder",
     []
     {
         // The link's target exists, yet the sprite is reported as if there were none of that
         // name.
         return std::map<std::string, std::string>{
             {"scenes/S.json",
              Scene(R"([{"name": "A", "components": [{"type": "SpriteRenderer", "sprite": "out"}]}])")}};
     },
     "scenes/S.json: /objects/0/components/0/sprite: no sprite named 'out'", false,
     "sprites/out.svg=outside.svg"},
    {"a level linked out of the folder",
     []
     {
         return std::map<std::string, std::string>{
             {"scenes/S.json", Scene(R"([{"include": "levels/out.json"}])")}};
     },
     "scenes/S.json: /objects/0/include: 'levels/out.json' leads outside the content folder", false,
     "levels/out.json=outside.json"},
};

struct BadContentRun : ::testing::Test
{
    fs::path dir;
    BadContentRun()
    {
        // mkdtemp overwrites the X's in place, so the name has to be a writable array and not a
        // string literal.
        char tmpl[] = "/tmp/topple-bad-XXXXXX";
        dir = mkdtemp(tmpl);
    }
    // remove_all deletes symbolic links themselves and does not follow them.
    ~BadContentRun() override { fs::remove_all(dir); }
    void Write(const fs::path& file, const std::string& text)
    {
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }
};
} // namespace

// Every case is written to a folder of its own, then given first to the checker and then to the
// game. The checker must fail on all of them, while the game may go on if the scene can still be
// built.
TEST_F(BadContentRun, CheckerAndGameNameTheFileAndNeverCrash)
{
    for (const BadContent& c : kCases)
    {
        SCOPED_TRACE(c.what);
        fs::path content = dir / c.what / "content";
        for (auto& [file, text] : c.files())
            Write(content / file, content_format::Formatted(text));
        // Written for every case, so that the paths and links that lead out of content/ have
        // something real to reach.
        Write(dir / c.what / "outside.json", R"({"name": "Outside"})");
        Write(dir / c.what / "outside.svg", "<svg/>");
        if (c.outside)
        {
            // "sprites/out.svg=outside.svg" makes content/sprites/out.svg a link to outside.svg in
            // the case's folder.
            std::string link = c.outside;
            fs::path at = content / link.substr(0, link.find('='));
            // The case writes no file of its own into the link's folder, so that folder may not
            // exist yet.
            fs::create_directories(at.parent_path());
            fs::create_symlink(dir / c.what / link.substr(link.find('=') + 1), at);
        }
        // The quotes are needed because the case names, and so the paths, contain spaces.
        std::string folder = " --content-dir '" + content.string() + "'";

        Result check = Topple("content check" + folder);
        // The exit status is compared only once the run is known to have exited; otherwise the
        // whole test stops here with the output.
        ASSERT_TRUE(check.exited) << check.out;
        EXPECT_EQ(check.status, 1);
        EXPECT_NE(check.out.find(c.named), std::string::npos) << check.out;

        Result game = Topple("--headless --frames 3 --scene S" + folder + " --data-dir '" +
                             (dir / "data").string() + "'");
        ASSERT_TRUE(game.exited) << game.out;
        // With sceneFails false the three frames must run to the end with status 0, although the
        // bad file is still reported.
        EXPECT_EQ(game.status, c.sceneFails ? 1 : 0) << game.out;
        EXPECT_NE(game.out.find(c.named), std::string::npos) << game.out;
        if (c.sceneFails)
        {
            EXPECT_NE(game.out.find("scene 'S' could not be loaded"), std::string::npos) << game.out;
        }
    }
}
