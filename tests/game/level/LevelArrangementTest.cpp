// No two levels of the game may be the same arrangement, shifted or not: "unique levels" in
// `topple content check`.
#include "engine/content/ContentChecker.h"
#include "engine/core/Log.h"
#include "game/level/LevelArrangement.h"
#include "tests/ContentFormat.h"
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace fs = std::filesystem;
using nlohmann::json;

namespace
{
// The pieces differ in how they are described: Coin1 has no position and takes its template's,
// Stone has no template and is known by its components, and Bottle2 is turned. Each gives the
// cases below something to change.
const char* kLevel = R"({"name": "Level1", "children": [
  {"template": "props/PlatformWood", "name": "Platform1", "position": [9.0, -1.5]},
  {"template": "targets/BottleGreen", "name": "Bottle1", "position": [7.8, -0.64]},
  {"template": "targets/BottleGreen", "name": "Bottle2", "position": [9.0, -0.64], "rotation": 90},
  {"template": "targets/Coin", "name": "Coin1"},
  {"name": "Stone", "position": [12, -3], "components": [{"type": "Rigidbody2D"}, {"type": "BoxCollider2D"}]},
  {"template": "targets/CatchingBody", "name": "CatchingBody", "position": [12.0, -4.4]}
]})";

/// The fixture's level with one edit: `path` is a JSON pointer, `value` what goes there.
json Edited(const std::string& path, const json& value)
{
    json level = json::parse(kLevel);
    // Assigning through a JSON pointer creates a missing last key, so a case can add "scale" to a
    // bottle or "position" to the coin.
    level[json::json_pointer(path)] = value;
    return level;
}

// Moves the pieces by the same offset, except the catching body, whose place does not count in the
// comparison.
json Shifted(double dx, double dy)
{
    json level = json::parse(kLevel);
    // The loop reads a position from each child it moves, and the coin, child 3, has none of its
    // own.
    level["children"][3]["position"] = {3.0, 1.6}; // where the coin's template puts it
    for (json& child : level["children"])
        if (child.value("template", "") != "targets/CatchingBody")
            child["position"] = {child["position"][0].get<double>() + dx, child["position"][1].get<double>() + dy};
    return level;
}

// The lookup replaces the template files: the coin's template has a position, the others add
// nothing.
std::string Arrangement(const json& level)
{
    return game::LevelArrangement(level, [](const std::string& name) {
        return name == "targets/Coin" ? json{{"position", {3.0, 1.6}}} : json::object();
    });
}

// `same` tells whether the level must give the same arrangement text as the unedited one.
struct Case
{
    const char* what;
    json level;
    bool same;
};
} // namespace

TEST(LevelArrangement, SameLayoutShiftedOrReorderedDifferentWhenAPieceChanges)
{
    json reordered = json::parse(kLevel);
    std::swap(reordered["children"][0], reordered["children"][3]);
    // The cases come in two groups. Moving a platform from 9.0 to 9.01 is lost in the rounding,
    // while a bottle going from 7.8 to 7.0 counts. An explicit position of 0, 0 for the coin is a
    // real place and not a missing one.
    const Case cases[] = {
        {"the same file", json::parse(kLevel), true},
        {"shifted right and up (the catching body stays)", Shifted(2.5, 1.0), true},
        {"objects listed in another order", reordered, true},
        {"the catching body elsewhere", Edited("/children/5/position", {3.0, -4.4}), true},
        {"nudged by less than the rounding", Edited("/children/0/position", {9.01, -1.5}), true},
        {"a template's own position given as it is", Edited("/children/3/position", {3.0, 1.6}), true},
        {"one bottle moved", Edited("/children/1/position", {7.0, -0.64}), false},
        {"one bottle of another kind", Edited("/children/1/template", "targets/BottleBrown"), false},
        {"one bottle turned", Edited("/children/2/rotation", 0), false},
        {"one bottle scaled", Edited("/children/1/scale", {1.5, 1.5}), false},
        {"the coin placed apart from its template", Edited("/children/3/position", {0.0, 0.0}), false},
        {"an own object with other components", Edited("/children/4/components/1/type", "CircleCollider2D"), false},
    };
    // Must not be empty, or two empty results would pass as equal.
    std::string original = Arrangement(json::parse(kLevel));
    ASSERT_FALSE(original.empty());
    for (const Case& c : cases)
        EXPECT_EQ(Arrangement(c.level) == original, c.same) << c.what << "\n" << Arrangement(c.level);
}

// jungle/01, jungle/02 and breakable/01 share one layout, which makes three pairs; the other two
// levels have a changed bottle and must not be named.
TEST(LevelArrangement, TheCheckReportsEachPairOfLevelsOfTheGameThatShareOne)
{
    char tmpl[] = "/tmp/topple-arrangement-XXXXXX";
    // mkdtemp writes the final name into the array, so it cannot be a string constant.
    fs::path content = fs::path(mkdtemp(tmpl)) / "content";
    auto write = [&](const std::string& path, const std::string& text) {
        fs::create_directories((content / path).parent_path());
        std::ofstream(content / path) << content_format::Formatted(text);
    };
    // The error list is compared whole at the end, so these files must give no other complaint.
    write("scenes/Main.json", R"({"scene": "Main", "objects": []})");
    // Gives jungle/01's coin the place 3.0, 1.6; jungle/02 states 4.0, 1.6, so the two match only
    // if the template is read.
    write("templates/targets/Coin.json", R"({"name": "Coin", "position": [3.0, 1.6]})");
    write("levels/jungle/01.json", kLevel);
    write("levels/jungle/02.json", Shifted(1.0, 0.0).dump());
    write("levels/jungle/03.json", Edited("/children/1/position", {7.0, -0.64}).dump());
    write("levels/breakable/01.json", Shifted(0.0, 2.0).dump());
    write("levels/chrismas/01.json", Edited("/children/1/template", "targets/BottleChrismas").dump());

    engine::Log::SetQuiet(true);
    game::AddUniqueLevelsCheck();
    std::vector<std::string> errors = engine::CheckAll(content.string());
    // The check is registered for the whole process, so it is taken out again before later tests
    // run.
    engine::RemoveContentCheck("unique levels");
    fs::remove_all(content.parent_path());
    const std::string same = " (the same objects at the same places relative to each other)";
    // Each later level is reported against each earlier match, in the order jungle, then
    // breakable; the comparison depends on that order.
    const std::vector<std::string> expected = {
        "scenes/Main.json: unique levels: levels/jungle/02.json has the same arrangement as levels/jungle/01.json" + same,
        "scenes/Main.json: unique levels: levels/breakable/01.json has the same arrangement as levels/jungle/01.json" +
            same,
        "scenes/Main.json: unique levels: levels/breakable/01.json has the same arrangement as levels/jungle/02.json" +
            same,
    };
    EXPECT_EQ(errors, expected);
}
