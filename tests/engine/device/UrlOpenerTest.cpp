/*
 * Checks which links may be opened and how an accepted one reaches the opener program. The first
 * test calls the filter alone; the second starts a small shell script in place of the real opener
 * and reads back the arguments it received.
 */
#include "engine/device/UrlOpener.h"
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

TEST(UrlOpenerTest, OnlyWebAndStoreLinksOfPrintableCharactersPass)
{
    struct Case
    {
        std::string url;
        bool ok;
    };
    // Shell characters such as $( and ; pass, and the case of the scheme does not matter. The
    // explicit length of 15 keeps the NUL in its row, as a plain literal would end after the 14
    // characters before it.
    const Case cases[] = {
        {"https://example.org/game?id=1&x=$(id);y", true},
        {"HTTP://example.org", true},
        {"market://details?id=com.example.game", true},
        {"itms-apps://itunes.example/app/id1", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"-h", false},
        {"https:", false},
        {"https:/x", false},
        {"https://", false},
        {"https://a.org/\nrm -rf", false},
        {"https://a.org/ b", false},
        {std::string("https://a.org/\0x", 15), false},
        {"https://a.org/\x7f", false},
        {"https://a.org/\xc3\xa9", false},
        {"https://a.org/" + std::string(5000, 'a'), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(engine::IsOpenableUrl(c.url), c.ok) << c.url;
}

TEST(UrlOpenerTest, StartsTheOpenerWithTheLinkAsItsOnlyArgument)
{
    // mkdtemp overwrites the six X characters in place, so it needs a writable string.
    std::string pattern = ::testing::TempDir() + "topple-opener-XXXXXX";
    std::filesystem::path dir = mkdtemp(pattern.data());
    std::filesystem::path script = dir / "opener", out = dir / "args";
    // The fake opener writes how many arguments it got and the first one.
    std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > '" << out.string() << "'\n";
    // The script is started as a program and needs the execute bit. The temporary stream above
    // closed at the end of its statement, so the file is complete by now.
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);

    engine::SpawnUrlOpener opener(script.string());
    // A shell would act on the ;, $( ) and | in this link. Arriving unchanged with an argument
    // count of 1 shows that none handled it.
    std::string url = "https://example.org/?a=1;touch%20" + (dir / "pwned").string() + "&b=$(id)|x";
    ASSERT_TRUE(opener.Open(url));
    // Reading the output before the child has ended could find it absent or half written.
    opener.WaitForChildren();
    std::stringstream args;
    args << std::ifstream(out).rdbuf();
    EXPECT_EQ(args.str(), "1\n" + url + "\n");
    EXPECT_FALSE(std::filesystem::exists(dir / "pwned"));

    EXPECT_FALSE(opener.Open("file:///etc/passwd"));
    engine::SpawnUrlOpener missing((dir / "no-such-program").string());
    // The link itself is acceptable, so false here reports that the program could not be started.
    EXPECT_FALSE(missing.Open("https://example.org"));
    std::filesystem::remove_all(dir);
}
