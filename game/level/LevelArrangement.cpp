/*
 * Turns a level's JSON into a text that is equal for equal layouts, and uses it to report
 * duplicate levels. LevelArrangement collects the level's direct children as pieces, measures them
 * from their common lower-left corner, rounds the values to whole steps and sorts the resulting
 * lines. CheckUniqueLevels runs that over the chapter folders and groups file paths by text, so a
 * path landing in a group that already has members is a duplicate.
 */
#include "game/level/LevelArrangement.h"
#include "engine/content/ContentChecker.h"
#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

namespace game
{

namespace
{
/// The level folders of the game's chapters, as the game scene includes them.
constexpr const char* kChapterFolders[] = {"levels/jungle", "levels/breakable", "levels/chrismas"};
constexpr const char* kCatchingBody = "targets/CatchingBody";

struct Piece
{
    std::string kind;
    double x = 0, y = 0;
    double rotation = 0;
    double sx = 1, sy = 1;
};

// A missing, short or non-numeric array gives the fallback, so a malformed entry still yields a
// piece instead of throwing.
double Number(const nlohmann::json& j, size_t i, double fallback)
{
    return j.is_array() && j.size() > i && j[i].is_number() ? j[i].get<double>() : fallback;
}

bool IsCatchingBody(const nlohmann::json& entry)
{
    // An entry with a template is judged by that alone; its components are looked at only when it
    // has none.
    if (auto t = entry.find("template"); t != entry.end())
        return *t == kCatchingBody;
    auto components = entry.find("components");
    if (components == entry.end() || !components->is_array())
        return false;
    return std::any_of(components->begin(), components->end(),
                       [](const nlohmann::json& c) { return c.is_object() && c.contains("type") && c["type"] == "BottleCounter"; });
}

// The leading word keeps a template and an include of the same name apart. Component types are
// joined in file order, so the same types listed in another order make a different kind.
std::string KindOf(const nlohmann::json& entry)
{
    if (entry.contains("template") && entry["template"].is_string())
        return "template " + entry["template"].get<std::string>();
    if (entry.contains("include") && entry["include"].is_string())
        return "include " + entry["include"].get<std::string>();
    std::string kind = "object";
    if (auto c = entry.find("components"); c != entry.end() && c->is_array())
        for (const nlohmann::json& component : *c)
            if (component.is_object() && component.contains("type") && component["type"].is_string())
                kind += " " + component["type"].get<std::string>();
    return kind;
}

// Whole steps absorb floating-point noise: 0.3 at a step of 0.05 gives 6 even if the division
// comes out slightly below it.
long long Steps(double value, double step)
{
    return std::llround(value / step);
}
} // namespace

std::string LevelArrangement(const nlohmann::json& level,
                             const std::function<nlohmann::json(const std::string&)>& templateRoot)
{
    std::vector<Piece> pieces;
    auto children = level.is_object() ? level.find("children") : level.end();
    if (!level.is_object() || children == level.end() || !children->is_array())
        return {};
    for (const nlohmann::json& entry : *children)
    {
        // Skipped before the corner is measured, so the floor's position cannot shift the other
        // pieces' offsets.
        if (!entry.is_object() || IsCatchingBody(entry))
            continue;
        Piece p;
        p.kind = KindOf(entry);
        nlohmann::json root;
        if (!entry.contains("position") && entry.contains("template") && entry["template"].is_string())
            root = templateRoot(entry["template"].get<std::string>());
        // The root must be an object or null here: indexing it adds a null "position" when there
        // is none, which Number then reads as 0, 0.
        const nlohmann::json& position = entry.contains("position") ? entry["position"] : root["position"];
        p.x = Number(position, 0, 0.0);
        p.y = Number(position, 1, 0.0);
        if (auto r = entry.find("rotation"); r != entry.end() && r->is_number())
            p.rotation = r->get<double>();
        if (auto s = entry.find("scale"); s != entry.end())
            p.sx = Number(*s, 0, 1.0), p.sy = Number(*s, 1, 1.0);
        pieces.push_back(std::move(p));
    }
    if (pieces.empty())
        return {};
    // Starts from a real piece, not from 0, or a level lying wholly at positive coordinates would
    // keep its absolute position.
    double left = pieces[0].x, bottom = pieces[0].y;
    for (const Piece& p : pieces)
        left = std::min(left, p.x), bottom = std::min(bottom, p.y);
    std::vector<std::string> lines;
    for (const Piece& p : pieces)
    {
        // fmod keeps the sign, so -90 becomes 270 and both spellings match. The % 3600 below
        // catches rounding up to a full turn: 359.96 gives 3600 steps, then 0.
        double turn = std::fmod(p.rotation, 360.0);
        if (turn < 0)
            turn += 360.0;
        lines.push_back(p.kind + " @" + std::to_string(Steps(p.x - left, 0.05)) + "," +
                        std::to_string(Steps(p.y - bottom, 0.05)) + " r" + std::to_string(Steps(turn, 0.1) % 3600) +
                        " s" + std::to_string(Steps(p.sx, 0.01)) + "," + std::to_string(Steps(p.sy, 0.01)));
    }
    // Makes the order of children in the file irrelevant; identical pieces keep one line each, so
    // their number still counts.
    std::sort(lines.begin(), lines.end());
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

namespace
{
void CheckUniqueLevels(engine::Scene&, const std::string& sceneName, std::vector<std::string>& errors)
{
    // Once per check, beside the game scene that holds every chapter.
    engine::ContentFiles* files = engine::ContentFilesForCheck();
    if (sceneName != "Main" || !files)
        return;
    auto templateRoot = [&](const std::string& name) -> nlohmann::json
    {
        const engine::ContentFile& f = files->Read("templates/" + name + ".json");
        return f.parsed && f.json.is_object() ? f.json : nlohmann::json::object();
    };
    // Levels by arrangement (a text), in chapter and number order.
    std::map<std::string, std::vector<std::string>> same;
    for (const char* folder : kChapterFolders)
    {
        std::vector<std::string> paths;
        std::string why;
        if (!files->ListFolder(folder, paths, why))
            continue;
        for (const std::string& path : paths)
        {
            const engine::ContentFile& f = files->Read(path);
            if (!f.parsed)
                continue; // reported where the scene includes it
            std::string arrangement = LevelArrangement(f.json, templateRoot);
            if (arrangement.empty())
                continue;
            // The group keeps each earlier path, so three equal levels give three errors: one for
            // the second file and two for the third.
            auto& group = same[arrangement];
            for (const std::string& earlier : group)
                errors.push_back(path + " has the same arrangement as " + earlier +
                                 " (the same objects at the same places relative to each other)");
            group.push_back(path);
        }
    }
}
} // namespace

void AddUniqueLevelsCheck()
{
    engine::AddContentCheck("unique levels", CheckUniqueLevels);
}

} // namespace game
