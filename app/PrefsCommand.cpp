/*
 * Carries out the prefs command on the SQLite store in the data folder and returns the exit
 * status. The words in prefsArgs must already have the shape that ParseOptions checks, since they
 * are indexed directly. list and clear finish early; get and set first settle the key's type, from
 * a type flag or else from the game's own key table. Results go to stdout and messages to stderr,
 * so output can be piped.
 */
#include "app/PrefsCommand.h"
#include "engine/core/Decimal.h"
#include "engine/prefs/SqlitePrefStore.h"
#include "game/progress/PrefKeys.h"
#include <charconv>
#include <cstdio>
#include <iomanip>
#include <sstream>

namespace app
{

namespace
{
std::string Show(const engine::PrefValue& v)
{
    if (const int* i = std::get_if<int>(&v))
        return std::to_string(*i) + "\t(int)";
    if (const float* f = std::get_if<float>(&v))
    {
        std::ostringstream s;
        // Nine significant digits are enough to tell any two floats apart, so 0.1f shows as
        // 0.100000001.
        s << std::setprecision(9) << *f << "\t(float)";
        return s.str();
    }
    return std::get<std::string>(v) + "\t(string)";
}

constexpr int kPrefsCommandLockWaitMs = 5000;

/// The exit status of a write: 1, with a message, when nothing reached the disk (the store's log
/// line has said why).
int Saved(const engine::IPrefStore& store, bool written)
{
    // The write has already run as the argument of this call, so Saves() is asked about the store
    // after it.
    if (written && store.Saves())
        return 0;
    std::fprintf(stderr, "topple: nothing was saved\n");
    return 1;
}

std::optional<game::PrefType> TypeFor(const std::string& key, const std::string& flag)
{
    if (flag == "--int")
        return game::PrefType::Int;
    if (flag == "--float")
        return game::PrefType::Float;
    if (flag == "--string")
        return game::PrefType::String;
    // Without a flag the game's table decides; a key it does not know gives nothing, which get and
    // set treat differently.
    return game::GameKeyType(key);
}
} // namespace

int RunPrefsCommand(const Options& o, const std::string& dataDir)
{
    // A running game holds the store: a short command waits for it a while rather than fail at once.
    auto store = engine::OpenSqlitePrefStore(dataDir + "/prefs.sqlite", kPrefsCommandLockWaitMs);
    const auto& a = o.prefsArgs;
    if (a[0] == "list")
    {
        for (const engine::PrefEntry& e : store->List())
            std::printf("%s\t%s\n", e.key.c_str(), Show(e.value).c_str());
        return 0;
    }
    if (a[0] == "clear")
        return Saved(*store, store->DeleteAll());
    const std::string& key = a[1];
    auto type = TypeFor(key, o.prefsType);
    if (a[0] == "get")
    {
        if (!type)
        {
            // A key the game does not know: show whatever is stored under it.
            for (const engine::PrefEntry& e : store->List())
                if (e.key == key)
                    return std::printf("%s\n", Show(e.value).c_str()), 0;
            std::fprintf(stderr, "topple: '%s' is not stored\n", key.c_str());
            return 1;
        }
        // With a known type the value is read through that type's getter and printed bare, without
        // the type suffix that Show adds.
        if (*type == game::PrefType::Int)
            std::printf("%d\n", store->GetInt(key));
        else if (*type == game::PrefType::Float)
            std::printf("%.9g\n", static_cast<double>(store->GetFloat(key)));
        else
            std::printf("%s\n", store->GetString(key).c_str());
        return 0;
    }
    // set
    if (!type)
    {
        // Guessing a type from the text could store the key under the wrong one, so an unknown key
        // needs a flag.
        std::fprintf(stderr, "topple: '%s' is not a key of the game; say --int, --float or --string\n", key.c_str());
        return 2;
    }
    const std::string& v = a[2];
    if (*type == game::PrefType::Int)
    {
        int n = 0;
        auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
        // A number beyond int, such as 2147483648, gives an error code, and trailing text fails
        // the end test; both are bad use, status 2.
        if (ec != std::errc() || p != v.data() + v.size())
        {
            std::fprintf(stderr, "topple: '%s' holds a 32-bit whole number, not '%s'\n", key.c_str(), v.c_str());
            return 2;
        }
        return Saved(*store, store->SetInt(key, n));
    }
    else if (*type == game::PrefType::Float)
    {
        float f = 0;
        if (!engine::ParseDecimal(v, f))
        {
            std::fprintf(stderr, "topple: '%s' holds a number, not '%s'\n", key.c_str(), v.c_str());
            return 2;
        }
        return Saved(*store, store->SetFloat(key, f));
    }
    return Saved(*store, store->SetString(key, v));
}

} // namespace app
