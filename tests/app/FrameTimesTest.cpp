/*
 * Feeds app::FrameTimes frame numbers, start times and work times in seconds, and compares its
 * one-line summary in milliseconds.
 */
#include "app/FrameTimes.h"
#include <gtest/gtest.h>

TEST(FrameTimes, SumsUpTheFramesFromTheFirstOneAsked)
{
    app::FrameTimes times(3);
    // Frames 1 and 2 (start-up) are left out; 20 frames of 1 ms to 20 ms, in no order, 25 ms apart,
    // follow.
    times.Add(1, 0.0, 0.5);
    times.Add(2, 0.5, 0.5);
    // As 7 and 20 share no factor, i * 7 % 20 + 1 takes each value from 1 to 20 once. The mean is
    // 10.5, and the median is the lower of the two middle values, 10.
    for (int i = 0; i < 20; ++i)
        times.Add(3 + i, 1.0 + i * 0.025, ((i * 7) % 20 + 1) / 1000.0);
    EXPECT_EQ(times.Summary(), "topple: frame work of 20 frames from frame 3: median 10 ms, mean 10.5 ms, "
                               "95th percentile 19 ms, max 20 ms; a frame every 25 ms");
}

TEST(FrameTimes, SaysSoWhenNoFrameWasCounted)
{
    app::FrameTimes times(10);
    times.Add(9, 0.0, 0.001);
    EXPECT_EQ(times.Summary(), "topple: frame work of no frames from frame 10");
    app::FrameTimes one(1);
    // One frame has no distance to another, so the summary leaves out the "a frame every" part.
    one.Add(1, 0.0, 0.0012345);
    EXPECT_EQ(one.Summary(), "topple: frame work of 1 frames from frame 1: median 1.235 ms, mean 1.235 ms, "
                             "95th percentile 1.235 ms, max 1.235 ms");
}
