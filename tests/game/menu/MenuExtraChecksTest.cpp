/*
 * Writes four small object templates into a temporary content folder, runs the engine's content
 * check over it and compares the whole error list. Two templates meet the menu rules and two break
 * one rule each, so an exact match proves both that the bad ones are reported and that the good
 * ones raise nothing. The types and the menu checks have to be registered before the check runs.
 */
#include "engine/content/ContentChecker.h"
#include "engine/core/Log.h"
#include "engine/runtime/EngineTypes.h"
#include "game/GameTypes.h"
#include "game/menu/MenuChecks.h"
#include "tests/ContentFormat.h"
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

TEST(MenuExtraChecks, AStripNeedsAScrollBarAndAPromotionALink)
{
    engine::RegisterEngineTypes();
    game::RegisterGameTypes();
    game::AddMenuExtraChecks();
    engine::Log::SetQuiet(true);
    char tmpl[] = "/tmp/topple-menuextras-XXXXXX";
    fs::path dir = fs::path(mkdtemp(tmpl)) / "content";
    fs::create_directories(dir / "templates");
    auto write = [&](const std::string& name, const std::string& json)
    { std::ofstream(dir / "templates" / (name + ".json")) << content_format::Formatted(json); };
    const std::string bar = R"("children": [{"name": "Bar", "components": [{"type": "Scrollbar"}]}, )"
                            R"({"name": "Plain"}])";
    write("GoodStrip",
          R"({"name": "S", "components": [{"type": "Swipe_Menu", "scrollbar": "./Bar"}], )" + bar + "}");
    write("PlainStrip",
          R"({"name": "S", "components": [{"type": "Swipe_Menu", "scrollbar": "./Plain"}], )" + bar + "}");
    write("GoodPromo", R"({"name": "P", "components": [{"type": "InAppAds", "GameLinks": ["https://a"]}]})");
    write("BarePromo", R"({"name": "P", "components": [{"type": "InAppAds"}]})");

    std::vector<std::string> errors = engine::CheckAll(dir.string());
    // The errors are already in memory; the parent is the mkdtemp folder itself, so nothing of the
    // tree is left behind.
    fs::remove_all(dir.parent_path());
    // Sorted so that the comparison does not depend on the order in which files are checked.
    std::sort(errors.begin(), errors.end());
    std::vector<std::string> expected = {
        "templates/BarePromo.json: menu extras: 'P' InAppAds needs at least one entry in GameLinks (the one "
        "it "
        "opens)",
        "templates/PlainStrip.json: menu extras: 'S' Swipe_Menu needs a scrollbar object that carries a "
        "Scrollbar",
    };
    EXPECT_EQ(errors, expected);
}
