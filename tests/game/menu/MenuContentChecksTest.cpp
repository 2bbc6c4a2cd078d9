// What the menu's behaviours need of their scene, reported by the content checker.
#include "engine/content/ContentChecker.h"
#include "engine/core/Log.h"
#include "engine/runtime/EngineTypes.h"
#include "game/GameTypes.h"
#include "game/menu/MenuChecks.h"
#include "tests/ContentFormat.h"
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace fs = std::filesystem;
using nlohmann::json;

namespace
{

// One scene object in the content's JSON form. Components must be an array, even for a single one,
// which is why callers wrap theirs in json::array.
json Object(const std::string& name, json components = json::array(), bool active = true)
{
    return {{"name", name}, {"active", active}, {"components", components}};
}

/// A menu scene that meets every rule: two level buttons (three inactive stars each) and two
/// active locks per chapter, every reference set, and a complete ball page.
json GoodMenu()
{
    // References are object names, resolved within the scene. Several text fields share the one
    // Coins object, since the rules ask for a text, not for a separate one each.
    json menu = {{"type", "MenuManager"},
                 {"balls", {"Ball0"}},
                 {"chapter2button", "Chapter2"},
                 {"chapter2unactive", "Chapter2Locked"},
                 {"chapter3button", "Chapter3"},
                 {"chapter3unactive", "Chapter3Locked"},
                 {"upgradeButton", "Upgrade"},
                 {"coinText", "Coins"},
                 {"JungleLevelesPassed", "Coins"},
                 {"BreakableLevelesPassed", "Coins"},
                 {"ChrismasLevelsPassed", "Coins"},
                 {"slingShotPrice", "Coins"},
                 {"upGradeSound", "upgrade"},
                 {"fillImage", "Bar"},
                 {"Loading", "Loading"},
                 {"MusicOn", "MusicOn"},
                 {"MusicOff", "MusicOff"},
                 {"Music", "Music"}};
    json objects = json::array();
    // Must stay the first object, with the MenuManager as its first component: the loop below and
    // Menu() reach it by those positions.
    objects.push_back(Object("Menu", {menu, {{"type", "AudioSource"}}}));
    const std::pair<const char*, const char*> chapters[] = {{"buttonsList", "levelLocks"},
                                                            {"BreakablebuttonsList", "BreakablelevelLocks"},
                                                            {"ChrismasbuttonsList", "ChrismaslevelLocks"}};
    for (size_t c = 0; c < 3; ++c)
        for (int k = 0; k < 2; ++k)
        {
            // Chapter digit, then button digit: "Button11" is the second button of the Breakable
            // chapter, and "Lock01" the second lock of the first chapter.
            std::string at = std::to_string(c) + std::to_string(k);
            json button = Object("Button" + at);
            // The children key doesn't exist yet; push_back on the null value that [] creates
            // turns it into an array. The lists filled below start the same way.
            for (const char* star : {"Star1", "Star2", "Star3"})
                button["children"].push_back(Object(star, json::array(), false));
            objects.push_back(button);
            objects.push_back(Object("Lock" + at));
            objects[0]["components"][0][chapters[c].first].push_back("Button" + at);
            objects[0]["components"][0][chapters[c].second].push_back("Lock" + at);
        }
    for (const char* name : {"Ball0", "Chapter2", "Chapter2Locked", "Chapter3", "Chapter3Locked", "MusicOn",
                             "MusicOff", "Music"})
        objects.push_back(Object(name));
    // Starts inactive, unlike the plain objects above.
    objects.push_back(Object("Loading", json::array(), false));
    objects.push_back(Object("Upgrade", json::array({json{{"type", "Button"}}})));
    objects.push_back(Object("Coins", json::array({json{{"type", "Text"}}})));
    objects.push_back(Object("Bar", json::array({json{{"type", "Image"}}})));
    // ballLock begins with an empty entry 0, as ball 0 has no lock. The loop adds 1 to 6, making
    // seven entries, while selectButtons gets all of 0 to 6.
    json page = {{"type", "BallLockManager"}, {"coinTextInstance", "Menu"}, {"ballLock", {nullptr}}};
    for (int k = 0; k <= 6; ++k)
    {
        if (k > 0)
        {
            objects.push_back(Object("BallLock" + std::to_string(k)));
            page["ballLock"].push_back("BallLock" + std::to_string(k));
        }
        objects.push_back(Object("Select" + std::to_string(k), json::array({json{{"type", "Button"}}})));
        page["selectButtons"].push_back("Select" + std::to_string(k));
    }
    objects.push_back(Object("BallPage", json::array({page})));
    return {{"scene", "MainMenu"}, {"objects", objects}};
}

// Returns a reference into the scene, so a case can edit the MenuManager in place. It holds only
// while that component is still the first one.
json& Menu(json& scene)
{
    return scene["objects"][0]["components"][0];
}
json& Named(json& scene, const std::string& name)
{
    for (json& o : scene["objects"])
        if (o["name"] == name)
            return o;
    // A misspelt name in a case stops the test here and doesn't quietly leave the scene unbroken.
    throw std::runtime_error("no object " + name);
}
json& Page(json& scene)
{
    return Named(scene, "BallPage")["components"][0];
}

/// Every problem the checker finds in a content folder holding only this scene (and its clip).
std::vector<std::string> Check(const json& scene)
{
    // Runs again on each check within one process. The cases expect each message once, so repeated
    // registration must not make a rule report twice.
    engine::RegisterEngineTypes();
    game::RegisterGameTypes();
    game::AddMenuContentChecks();
    engine::Log::SetQuiet(true);
    // A writable array, because mkdtemp fills in the X's in place. Each check thus gets a folder
    // of its own.
    char tmpl[] = "/tmp/topple-menuchecks-XXXXXX";
    fs::path dir = fs::path(mkdtemp(tmpl)) / "content";
    fs::create_directories(dir / "scenes");
    fs::create_directories(dir / "audio");
    // The clip that upGradeSound names; the Ogg signature alone is enough for the checks run here.
    // Both streams are temporaries, closed at the end of their statements, so the files are
    // complete before CheckAll reads them.
    std::ofstream(dir / "audio/upgrade.ogg") << "OggS";
    std::ofstream(dir / "scenes/MainMenu.json") << content_format::Formatted(scene.dump());
    std::vector<std::string> errors = engine::CheckAll(dir.string());
    // Removes the temporary folder itself, one level above content.
    fs::remove_all(dir.parent_path());
    return errors;
}

} // namespace

// The baseline for the cases below: since the unbroken scene reports nothing, a message there can
// only come from the break.
TEST(MenuContentChecks, AMenuSceneThatMeetsEveryRulePasses)
{
    EXPECT_EQ(Check(GoodMenu()), std::vector<std::string>{});
}

TEST(MenuContentChecks, EachMissingPieceIsReportedByName)
{
    struct Case
    {
        // what labels a failure, breakIt makes one edit to a good scene, and reported is the full
        // message expected in return.
        std::string what;
        std::function<void(json&)> breakIt;
        std::string reported;
    };
    const std::string at = "scenes/MainMenu.json: menu: ";
    const Case cases[] = {
        {"a button with two stars", [](json& s) { Named(s, "Button11")["children"].erase(2); },
         at + "'Menu' MenuManager BreakablebuttonsList/BreakablelevelLocks button 1 'Button11' needs three "
              "star children first, inactive until shown"},
        {"a star already on", [](json& s) { Named(s, "Button00")["children"][0]["active"] = true; },
         at +
             "'Menu' MenuManager buttonsList/levelLocks button 0 'Button00' needs three star children first, "
             "inactive until shown"},
        {"a lock short", [](json& s) { Menu(s)["ChrismaslevelLocks"].erase(1); },
         at +
             "'Menu' MenuManager ChrismasbuttonsList/ChrismaslevelLocks needs one lock per level button (2), "
             "has 1"},
        {"a lock off", [](json& s) { Named(s, "Lock01")["active"] = false; },
         at + "'Menu' MenuManager buttonsList/levelLocks lock 1 must start active"},
        {"no level buttons",
         [](json& s)
         {
             // Both lists are emptied together, so the lock count still matches the button count
             // and only the missing buttons are reported.
             Menu(s)["buttonsList"] = json::array();
             Menu(s)["levelLocks"] = json::array();
         },
         at +
             "'Menu' MenuManager buttonsList/levelLocks needs at least one level button and every entry set"},
        {"no ball marker", [](json& s) { Menu(s).erase("balls"); },
         at + "'Menu' MenuManager needs balls with entry 0 set (switched on at start)"},
        {"a chapter button unset", [](json& s) { Menu(s)["chapter3unactive"] = nullptr; },
         at + "'Menu' MenuManager needs chapter2button, chapter2unactive, chapter3button and "
              "chapter3unactive"},
        {"a counter text unset", [](json& s) { Menu(s).erase("ChrismasLevelsPassed"); },
         at +
             "'Menu' MenuManager needs JungleLevelesPassed, BreakableLevelesPassed and ChrismasLevelsPassed"},
        {"no bar", [](json& s) { Menu(s).erase("fillImage"); },
         at + "'Menu' MenuManager needs upgradeButton, coinText, slingShotPrice and fillImage"},
        {"no audio source", [](json& s) { s["objects"][0]["components"].erase(1); },
         at + "'Menu' MenuManager needs upGradeSound and an AudioSource on its own object"},
        {"no music object", [](json& s) { Menu(s).erase("Music"); },
         at + "'Menu' MenuManager needs Loading, MusicOn, MusicOff and Music"},
        {"six ball locks", [](json& s) { Page(s)["ballLock"].erase(6); },
         at + "'BallPage' BallLockManager needs ballLock with 7 entries (0 unused), 1 to 6 set"},
        {"no select buttons", [](json& s) { Page(s).erase("selectButtons"); },
         at + "'BallPage' BallLockManager needs selectButtons: the select button of balls 0 to 6"},
        {"no menu for the coins", [](json& s) { Page(s).erase("coinTextInstance"); },
         at + "'BallPage' BallLockManager needs coinTextInstance (the MenuManager that shows the balance)"},
    };
    for (const Case& c : cases)
    {
        // Built anew for each case, so no break carries over into the next.
        json scene = GoodMenu();
        c.breakIt(scene);
        // Compares the whole list: a break that also upset another rule would fail here, as would
        // a message with the wrong index or name.
        EXPECT_EQ(Check(scene), std::vector<std::string>{c.reported}) << c.what;
    }
}

TEST(MenuContentChecks, ASceneWithoutAMenuManagerIsNotAskedForOne)
{
    json scene = GoodMenu();
    // Drops the MenuManager and keeps the object, whose first component is now the AudioSource.
    // Menu() must not be used on this scene any more; Page() still works, as it searches by name.
    scene["objects"][0]["components"].erase(0);
    Page(scene)["selectButtons"] = json::array(); // would be reported beside a menu
    Page(scene).erase("coinTextInstance");
    EXPECT_EQ(Check(scene), std::vector<std::string>{});
}
