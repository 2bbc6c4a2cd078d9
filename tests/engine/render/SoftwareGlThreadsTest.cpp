/*
 * Checks how many software GL threads a screen gets, as a pure sum of pixels and cores, and how
 * LimitSoftwareGlThreads puts that number in the LP_NUM_THREADS environment variable.
 */
#include "engine/render/SoftwareGlThreads.h"
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

using namespace engine;

TEST(SoftwareGlThreadsTest, AScreenGetsAThreadPerThirdOfA720pScreenWithinTwoAndTheCores)
{
    struct Case
    {
        uint64_t pixels;
        unsigned cores, threads;
    };
    // A third of 1280x720 is 307200 pixels, and a part counts as whole: 921601 pixels give 4.
    // 320x180 needs 1 but is raised to 2, 3840x2160 needs 27 but stops at 15 cores, and 0 cores
    // still give 1.
    for (Case c : {Case{320 * 180, 15, 2}, Case{1280 * 720, 15, 3}, Case{1280 * 720 + 1, 15, 4},
                   Case{1920 * 1080, 15, 7}, Case{3840 * 2160, 15, 15}, Case{1920 * 1080, 2, 2},
                   Case{1920 * 1080, 1, 1}, Case{1280 * 720, 0, 1}})
        EXPECT_EQ(SoftwareGlThreadsFor(c.pixels, c.cores), c.threads) << c.pixels << " on " << c.cores;
}

#if defined(__linux__) && !defined(__ANDROID__)
TEST(SoftwareGlThreadsTest, ThePlayersOwnSettingStands)
{
    const char* before = std::getenv("LP_NUM_THREADS");
    // Copied, because setenv and unsetenv may invalidate the pointer getenv returned.
    std::string kept = before ? before : "";
    setenv("LP_NUM_THREADS", "7", 1);
    LimitSoftwareGlThreads(3840 * 2160);
    EXPECT_STREQ(std::getenv("LP_NUM_THREADS"), "7");
    unsetenv("LP_NUM_THREADS");
    LimitSoftwareGlThreads(1280 * 720);
    EXPECT_STREQ(std::getenv("LP_NUM_THREADS"), "3");
    if (before)
        setenv("LP_NUM_THREADS", kept.c_str(), 1);
    else
        unsetenv("LP_NUM_THREADS");
}
#endif
