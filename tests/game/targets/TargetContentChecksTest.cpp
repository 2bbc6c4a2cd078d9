/*
 * Runs the content checker over a small temporary content directory and compares its complete list
 * of errors. Two templates are well formed and five each lack one thing that the target checks ask
 * for, so the test covers both what is reported and what must pass. Types and checks are
 * registered before the checker runs.
 */
#include "engine/content/ContentChecker.h"
#include "engine/core/Log.h"
#include "engine/runtime/EngineTypes.h"
#include "game/GameTypes.h"
#include "game/targets/TargetTypes.h"
#include "tests/ContentFormat.h"
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

TEST(TargetContentChecks, BrokenFormsCoinsAndSoundListsAreRequired)
{
    engine::RegisterEngineTypes();
    game::RegisterGameTypes();
    game::AddTargetContentChecks();
    engine::Log::SetQuiet(true);
    // A writable array is needed because mkdtemp replaces the X characters in place.
    char tmpl[] = "/tmp/topple-targetcheck-XXXXXX";
    fs::path dir = fs::path(mkdtemp(tmpl)) / "content";
    fs::create_directories(dir / "templates");
    // The stream is a temporary that closes at the end of the statement, so each file is complete
    // before the checker reads it.
    auto write = [&](const std::string& name, const std::string& json)
    { std::ofstream(dir / "templates" / (name + ".json")) << content_format::Formatted(json); };
    const std::string coin =
        R"("components": [{"type": "CircleCollider2D", "isTrigger": true}, {"type": "SpriteRenderer"}])";
    // The first child is called Fx here and Broken in the crate, and both pass: the position
    // counts, not the name.
    write("GoodCoin",
          R"({"name": "C", "tag": "Coin", )" + coin + R"(, "children": [{"name": "Fx", "active": false}]})");
    write("GoodCrate",
          R"({"name": "K", "tag": "CrateObstacle", "children": [{"name": "Broken", "active": false}]})");
    write("BareCoin", R"({"name": "C", "tag": "Coin", )" + coin + "}");
    write("BareCrate", R"({"name": "K", "tag": "CrateObstacle"})");
    write("BareGlass", R"({"name": "G", "tag": "GlassObstacle"})");
    write("SilentBall",
          R"({"name": "B", "tag": "Player", "components": [{"type": "PlayerManager", "a": []}]})");
    write("SilentShards", R"({"name": "S", "components": [{"type": "BottleBreakingSound"}]})");

    std::vector<std::string> errors = engine::CheckAll(dir.string());
    // Removed before the comparison, together with the temporary directory around it, so a failing
    // test leaves nothing behind.
    fs::remove_all(dir.parent_path());
    // Sorting makes the result independent of the order in which the files are visited; the
    // expected list is in the same order.
    std::sort(errors.begin(), errors.end());
    std::vector<std::string> expected = {
        "templates/BareCoin.json: targets: 'C' is tagged \"Coin\" and needs its broken form (or pick-up "
        "effect) as "
        "first child",
        "templates/BareCrate.json: targets: 'K' is tagged \"CrateObstacle\" and needs its broken form (or "
        "pick-up "
        "effect) as first child",
        "templates/BareGlass.json: targets: 'G' is tagged \"GlassObstacle\" and needs its broken form (or "
        "pick-up "
        "effect) as first child",
        "templates/SilentBall.json: targets: 'B' PlayerManager needs at least one bottle-hit sound in a",
        "templates/SilentShards.json: targets: 'S' BottleBreakingSound needs at least one sound in a",
    };
    // Comparing whole lists also proves that GoodCoin and GoodCrate raise no error.
    EXPECT_EQ(errors, expected);
}
