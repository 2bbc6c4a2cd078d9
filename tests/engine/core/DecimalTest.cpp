/*
 * Runs the engine's number functions and their clib counterparts over shared tables of expected
 * results. Reading takes a number off the front of a view and leaves the rest there, while
 * ParseDecimal accepts a text only as a whole. Failures matter as much as successes: they must
 * leave both the view and the output value as they were.
 */
#include "engine/core/Decimal.h"
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

// Both ways of reading and writing numbers (the standard library's, where it has them, and the
// C library's) must give the game the same answers: content and scripts mean the same everywhere.

namespace
{

struct ReadCase
{
    const char* text;
    bool ok;
    size_t used;
    double value;
};

constexpr double kInf = std::numeric_limits<double>::infinity();

// `used` counts the characters taken from the front: "-1.25e3 rest" gives up 7 and leaves " rest".
// A refused text gives up none.
const ReadCase kReads[] = {
    {"0.5", true, 3, 0.5},
    {"-1.25e3 rest", true, 7, -1250.0},
    {"120px", true, 3, 120.0},
    {"1.", true, 2, 1.0},
    {".5,", true, 2, 0.5},
    {"1e", true, 1, 1.0}, // an exponent without digits is not part of the number
    {"2E-2", true, 4, 0.02},
    {"0x10", true, 1, 0.0}, // decimal only: strtod alone would read hexadecimal
    {"1e-310", true, 6, 1e-310},
    {"inf", true, 3, kInf},
    {"-Infinity", true, 9, -kInf},
    {"+1", false, 0, 0.0},
    {" 1", false, 0, 0.0},
    {"", false, 0, 0.0},
    {".", false, 0, 0.0},
    {"-", false, 0, 0.0},
    {"e5", false, 0, 0.0},
    {"1e400", false, 0, 0.0},
};

template <typename T> void ExpectRead(bool (*read)(std::string_view&, T&), const ReadCase& c, const char* way)
{
    std::string_view s = c.text;
    // Starts at 7, a value no row expects, so that a failed read that still wrote to its output is
    // caught.
    T value = T(7);
    bool ok = read(s, value);
    EXPECT_EQ(ok, c.ok) << way << " '" << c.text << "'";
    // The reader shortens the view, so the difference in length is what it took: "120px" has 5
    // characters, "px" remains, 3 were used.
    EXPECT_EQ(std::string(c.text).size() - s.size(), c.used) << way << " '" << c.text << "'";
    EXPECT_EQ(value, c.ok ? T(c.value) : T(7)) << way << " '" << c.text << "'";
}

} // namespace

TEST(DecimalTest, ReadsTheCFormOnlyAndTheSameBothWays)
{
    for (const ReadCase& c : kReads)
    {
        ExpectRead<double>(engine::ReadDecimal, c, "standard");
        ExpectRead<double>(engine::clib::ReadDecimal, c, "clib");
    }
}

TEST(DecimalTest, FloatsRoundOnceAndOverflowFails)
{
    // The casts pick the float overload, since a bare function name would be ambiguous here.
    for (auto read : {static_cast<bool (*)(std::string_view&, float&)>(engine::ReadDecimal),
                      static_cast<bool (*)(std::string_view&, float&)>(engine::clib::ReadDecimal)})
    {
        std::string_view s = "0.1";
        float f = 0.0f;
        EXPECT_TRUE(read(s, f));
        EXPECT_EQ(f, 0.1f); // rounded straight to float, not through double
        // Above the largest float, about 3.4e38, though well within double's range, so this fails
        // only if the limit applied is float's.
        s = "3.5e38";
        EXPECT_FALSE(read(s, f));
    }
    float f = 0.0f;
    EXPECT_TRUE(engine::ParseDecimal("4.25", f));
    EXPECT_EQ(f, 4.25f);
    // The trailing "s" makes the whole text invalid, and f keeps the 4.25 of the call before.
    EXPECT_FALSE(engine::ParseDecimal("4.25s", f));
    EXPECT_EQ(f, 4.25f);
}

TEST(DecimalTest, WritesTheShortestTextThatReadsBack)
{
    const struct
    {
        double value;
        const char* text;
    } cases[] = {{0.0, "0"},
                 {-0.0, "-0"},
                 {0.5, "0.5"},
                 {120.0, "120"},
                 {-2.5, "-2.5"},
                 {0.1, "0.1"},
                 {1e20, "1e+20"},
                 {1e-7, "1e-07"},
                 {1234.5678, "1234.5678"},
                 {1.0 / 3.0, "0.3333333333333333"},
                 {5e-324, "5e-324"},
                 {1.7976931348623157e308, "1.7976931348623157e+308"}};
    for (const auto& c : cases)
    {
        EXPECT_EQ(engine::DecimalText(c.value), c.text);
        EXPECT_EQ(engine::clib::DecimalText(c.value), c.text);
    }
    EXPECT_EQ(engine::clib::DecimalText(-kInf), "-inf");
}
