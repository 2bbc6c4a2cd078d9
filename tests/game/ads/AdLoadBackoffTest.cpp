/*
 * Pins the sequence of waits between ad loads: each call to NextWait returns the current wait and
 * moves on to the next, until Reset goes back to the first.
 */
#include "game/ads/AdLoadBackoff.h"
#include <gtest/gtest.h>
#include <vector>

TEST(AdLoadBackoffTest, DoublesFromTheFirstWaitUpToTheLongestAndStartsAgainAfterAReset)
{
    struct Case
    {
        float first, longest;
        std::vector<float> waits;
    };
    // In the first row 160 would double to 320, so the cap of 300 takes over and then holds.
    const Case cases[] = {
        {5.0f, 300.0f, {5, 10, 20, 40, 80, 160, 300, 300, 300}},
        {5.0f, 20.0f, {5, 10, 20, 20}},
        {5.0f, 2.0f, {5, 5}}, // a longest below the first caps at the first
        {0.0f, 300.0f, {0, 0}},
    };
    for (const Case& c : cases)
    {
        game::AdLoadBackoff backoff;
        for (float expected : c.waits)
            EXPECT_FLOAT_EQ(backoff.NextWait(c.first, c.longest), expected) << c.first << " to " << c.longest;
        backoff.Reset();
        EXPECT_FLOAT_EQ(backoff.NextWait(c.first, c.longest), c.waits.front());
    }
}

// Without a cap, a float doubled from 5 would reach infinity after 126 steps.
TEST(AdLoadBackoffTest, AnEndlessRunOfFailuresStaysAtTheLongest)
{
    game::AdLoadBackoff backoff;
    for (int i = 0; i < 100000; ++i)
        backoff.NextWait(5.0f, 300.0f);
    EXPECT_FLOAT_EQ(backoff.NextWait(5.0f, 300.0f), 300.0f);
}
