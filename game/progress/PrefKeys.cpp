/*
 * Tells which value type a progress key holds by searching two fixed tables: whole names first,
 * then prefixes that a decimal number must follow. The first match decides, and a key found in
 * neither gives nullopt. A new key has to be entered in one of the tables before GameKeyType knows
 * it.
 */
#include "game/progress/PrefKeys.h"
#include <array>
#include <cctype>
#include <string_view>

namespace game
{

namespace
{
struct KeyInfo
{
    std::string_view key;
    PrefType type;
};

// "UnlockBall" is here and among the prefixes: the bare name matches here, "UnlockBall3" only
// there.
constexpr std::array kPlainKeys = {
    KeyInfo{"CurrentActiveChapter", PrefType::String}, KeyInfo{"Level", PrefType::Int},
    KeyInfo{"BreakableLevel", PrefType::Int},          KeyInfo{"ChrismasLevel", PrefType::Int},
    KeyInfo{"LevelDone", PrefType::Int},               KeyInfo{"BreakableLevelDone", PrefType::Int},
    KeyInfo{"ChrismasLevelDone", PrefType::Int},       KeyInfo{"Coins", PrefType::Int},
    KeyInfo{"SelectedBall", PrefType::Int},            KeyInfo{"SlingShot", PrefType::Int},
    KeyInfo{"UpGradeAmpunt", PrefType::Float},         KeyInfo{"Music", PrefType::Int},
    KeyInfo{"RewardAdCallDB", PrefType::Int},          KeyInfo{"Reward", PrefType::Int},
    KeyInfo{"Cash", PrefType::Int},                    KeyInfo{"TotalReward", PrefType::Int},
    KeyInfo{"Score", PrefType::Int},                   KeyInfo{"UnlockBall", PrefType::Int},
    KeyInfo{"TotalActiveChapter", PrefType::String},   KeyInfo{"ActiveChapters", PrefType::String},
    // The sound settings beside "Music" (game/sound/SoundVolumes.h).
    KeyInfo{"MusicVolume", PrefType::Int},             KeyInfo{"EffectsVolume", PrefType::Int},
};

// Keys made of a prefix and a level or ball number in decimal.
constexpr std::array<std::string_view, 5> kNumberedPrefixes = {"Stars", "BreakableStars", "ChrismasStars",
                                                               "UnlockBall", "StarCounter"};

bool IsDecimal(std::string_view s)
{
    // A leading zero is refused, so each number has one spelling: "Stars0" and "Stars10" pass,
    // "Stars07" does not.
    if (s.empty() || (s.size() > 1 && s[0] == '0'))
        return false;
    // The cast matters: isdigit is undefined for a negative char.
    for (char c : s)
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return false;
    return true;
}
} // namespace

std::optional<PrefType> GameKeyType(const std::string& key)
{
    for (const KeyInfo& k : kPlainKeys)
        if (k.key == key)
            return k.type;
    // The prefix must stand at the very start, so "BreakableStars4" fails "Stars" and matches
    // "BreakableStars". A bare "Stars" has no number and gives none.
    for (std::string_view prefix : kNumberedPrefixes)
        if (key.size() > prefix.size() && key.compare(0, prefix.size(), prefix) == 0 &&
            IsDecimal(std::string_view(key).substr(prefix.size())))
            return PrefType::Int;
    return std::nullopt;
}

} // namespace game
