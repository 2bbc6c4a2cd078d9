// The whole game loop through the menu, headless, as a player clicks it: the game opens on the
// menu, the first main level is picked on its page and won, the win panel leads back to the
// menu, which shows the stars, the next level open and the coins banked; the coins buy the first
// slingshot upgrade, and the next level's aiming preview is one dot longer.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{
int Topple(const std::string& args)
{
    std::string cmd = std::string(TOPPLE_BINARY) + " " + args + " >/dev/null 2>&1";
    return std::system(cmd.c_str());
}

std::vector<nlohmann::json> ReadTrace(const fs::path& file)
{
    std::vector<nlohmann::json> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);)
        lines.push_back(nlohmann::json::parse(line));
    return lines;
}

/// The stored winning play of a level (tests/levels/...): its pointer steps moved by `offset` frames.
std::string ShiftedPlay(const fs::path& file, long offset)
{
    std::ifstream in(file);
    std::ostringstream out;
    for (std::string line; std::getline(in, line);)
    {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream step(line);
        long frame = 0;
        std::string rest;
        step >> frame;
        std::getline(step, rest);
        out << frame + offset << rest << "\n";
    }
    return out.str();
}

struct MenuLoop : ::testing::Test
{
    fs::path dir;
    MenuLoop()
    {
        char tmpl[] = "/tmp/topple-menuloop-XXXXXX";
        dir = mkdtemp(tmpl);
    }
    ~MenuLoop() override { fs::remove_all(dir); }
    std::string Data() { return " --data-dir " + (dir / "data").string(); }
};

/// The frame of the first line of kind `ev` from frame `from` on that `match` accepts, or -1.
template <class F>
long FirstFrame(const std::vector<nlohmann::json>& trace, const std::string& ev, long from, F match)
{
    for (const auto& l : trace)
        if (l["ev"] == ev && l["frame"].get<long>() >= from && match(l))
            return l["frame"].get<long>();
    return -1;
}
} // namespace

TEST_F(MenuLoop, AWonLevelShowsOnTheMenuAndItsCoinBuysALongerAim)
{
    constexpr const char* kLevel1 = "Canvas/Strip/Pages/Jungle1/Levels/Level1";
    // The game scene loads in the frame of the level click (100), so its frame f is frame 100 + f.
    // A first shot at the coin, then the stored winning play of the level, a ball later.
    std::string script = "5 click Canvas/Strip/Pages/Home/Cards/Jungle/Card\n"
                         "100 click " +
                         std::string(kLevel1) +
                         "\n"
                         "102 press 0 600\n"
                         "112 release\n" +
                         ShiftedPlay(fs::path(TOPPLE_SOURCE_DIR) / "tests/levels/jungle/01.txt", 398) +
                         "700 click Canvas/GameWinPanel/MenuButton\n"
                         "710 click Canvas/Hud/ShopButton\n"
                         "720 click Overlays/ShopPanel/Upgrade/UpgradeButton\n"
                         "730 click Overlays/ShopPanel/CloseButton\n"
                         "740 click Canvas/Strip/Pages/Jungle1/Levels/Level2\n"
                         "742 press 0 573\n"
                         "752 release\n";
    std::ofstream(dir / "loop.txt") << script;
    // One coin short of the first upgrade: the coin of the level pays for it.
    ASSERT_EQ(Topple("prefs set Coins 19" + Data()), 0);
    ASSERT_EQ(Topple("--headless --frames 800 --script " + (dir / "loop.txt").string() + " --trace " +
                     (dir / "t.jsonl").string() + Data()),
              0);
    auto trace = ReadTrace(dir / "t.jsonl");
    ASSERT_FALSE(trace.empty());
    EXPECT_EQ(trace[0]["ev"], "scene");
    EXPECT_EQ(trace[0]["name"], "MainMenu") << "the game opens on the menu";

    auto scene = [](const char* name)
    { return [name](const nlohmann::json& l) { return l["name"] == name; }; };
    long game = FirstFrame(trace, "scene", 1, scene("Main"));
    ASSERT_EQ(game, 100);
    long won =
        FirstFrame(trace, "outcome", game, [](const nlohmann::json& l) { return l["result"] == "win"; });
    ASSERT_GT(won, game);
    long menu = FirstFrame(trace, "scene", won, scene("MainMenu"));
    ASSERT_EQ(menu, 700);
    int stars = 0, banked = 0;
    for (const auto& l : trace)
        if (l["ev"] == "outcome" && l["frame"] == won)
            stars = l["stars"], banked = l["coins"];
    EXPECT_EQ(banked, 1);
    ASSERT_GE(stars, 2);

    // Back on the menu: the stars of level 1 lit, level 2 open, the balance with the coin.
    auto on = [&](const std::string& path, bool value)
    {
        return FirstFrame(trace, "active", menu,
                          [&](const nlohmann::json& l)
                          { return l["path"] == path && l["on"] == value; }) == menu + 1;
    };
    for (int s = 1; s <= 3; ++s)
        EXPECT_EQ(on(std::string(kLevel1) + "/Star" + std::to_string(s), true), s <= stars) << "star " << s;
    EXPECT_TRUE(on("Canvas/Strip/Pages/Jungle1/Levels/Lock2", false));
    auto coinText = [&](const char* text)
    {
        return FirstFrame(trace, "text", menu,
                          [&](const nlohmann::json& l)
                          { return l["path"] == "Canvas/Hud/CoinText" && l["text"] == text; });
    };
    EXPECT_EQ(coinText("20"), menu + 1);
    EXPECT_GT(coinText("0"), menu + 1) << "the upgrade spends the 20 coins";

    // The aiming preview: one dot more on level 2 than on level 1.
    std::vector<size_t> dots;
    for (const auto& l : trace)
        if (l["ev"] == "aim")
            dots.push_back(l["dots"].size());
    ASSERT_EQ(dots.size(), 3u) << "two shots on level 1, one on level 2";
    EXPECT_EQ(dots[1], dots[0]);
    EXPECT_EQ(dots[2], dots[1] + 1);

    std::string stored;
    FILE* p = popen((std::string(TOPPLE_BINARY) + " prefs list" + Data()).c_str(), "r");
    for (char buf[256]; fgets(buf, sizeof buf, p);)
        stored += buf;
    pclose(p);
    for (const std::string& line :
         std::vector<std::string>{"Coins\t0\t", "SlingShot\t1\t", "LevelDone\t1\t", "Level\t1\t",
                                  "Stars0\t" + std::to_string(stars) + "\t"})
        EXPECT_NE(stored.find(line), std::string::npos) << line << " in\n" << stored;
}
