/*
 * Computes a row's checksum inside SQLite, so that a query can compare it with the stored one.
 * PrefSum carries one running hash through its arguments in order, and MixValue feeds it each
 * value's type, bytes and an end mark. Stored sums depend on this exact byte sequence: changing it
 * makes existing rows fail their check.
 */
#include "engine/prefs/PrefChecksum.h"
#include <cstdint>
#include <cstring>
#include <sqlite3.h>

namespace engine
{

namespace
{

constexpr uint64_t kFnvBasis = 14695981039346656037ull;
constexpr uint64_t kFnvPrime = 1099511628211ull;

void Mix(uint64_t& h, const void* bytes, size_t n)
{
    const auto* p = static_cast<const unsigned char*>(bytes);
    for (size_t i = 0; i < n; ++i)
        h = (h ^ p[i]) * kFnvPrime;
}

void MixValue(uint64_t& h, sqlite3_value* v)
{
    unsigned char storage = static_cast<unsigned char>(sqlite3_value_type(v));
    Mix(h, &storage, 1);
    if (storage == SQLITE_INTEGER)
    {
        sqlite3_int64 i = sqlite3_value_int64(v);
        Mix(h, &i, sizeof i);
    }
    else if (storage == SQLITE_FLOAT)
    {
        double d = sqlite3_value_double(v);
        Mix(h, &d, sizeof d);
    }
    else if (storage != SQLITE_NULL)
    {
        // Fetched before the length, since fetching may convert the value and change its byte
        // count.
        const unsigned char* text = sqlite3_value_text(v);
        Mix(h, text, static_cast<size_t>(sqlite3_value_bytes(v)));
    }
    // Ends the field, so that "ab"+"c" and "a"+"bc" differ.
    Mix(h, "", 1);
}

void PrefSum(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    uint64_t h = kFnvBasis;
    for (int i = 0; i < argc; ++i)
        MixValue(h, argv[i]);
    sqlite3_int64 out;
    // Keeps all 64 bits: a hash of 2^63 or more comes out negative.
    std::memcpy(&out, &h, sizeof out);
    sqlite3_result_int64(ctx, out);
}

} // namespace

int AddChecksumFunction(sqlite3* db)
{
    return sqlite3_create_function(db, "prefsum", 3, SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS,
                                   nullptr, PrefSum, nullptr, nullptr);
}

} // namespace engine
