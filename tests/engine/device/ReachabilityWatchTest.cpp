/*
 * Drives a reachability watch with a scripted network and made-up frame lengths, so no test
 * depends on a real connection or clock. Ticks pass the source and the elapsed seconds to the
 * watch; the tests then compare the source's count of asks with the watch's latest answer and its
 * count of returns.
 */
#include "engine/device/ReachabilityWatch.h"
#include "engine/device/Device.h"
#include <gtest/gtest.h>
#include <vector>

namespace
{
/// Answers from a list (the last one again once it runs out) and counts the asks.
struct Scripted : engine::IReachability
{
    std::vector<bool> answers;
    bool cheap = false;
    size_t asks = 0;
    bool IsReachable() override
    {
        // The list needs at least one answer before the first ask: with none, size() - 1 wraps
        // round to the largest size_t and index 0 is read out of bounds.
        bool a = answers[std::min(asks, answers.size() - 1)];
        ++asks;
        return a;
    }
    bool IsCheap() const override { return cheap; }
};

constexpr float kFrame = 1.0f / 60.0f;
} // namespace

TEST(ReachabilityWatchTest, AsksOnceASecondOfFramesOrEveryFrameWhenCheap)
{
    for (bool cheap : {false, true})
    {
        Scripted r;
        r.answers = {true};
        r.cheap = cheap;
        engine::ReachabilityWatch watch;
        watch.Tick(&r, kFrame);
        EXPECT_EQ(r.asks, 1u) << "the first tick asks";
        for (int i = 0; i < 59; ++i)
            watch.Tick(&r, kFrame);
        // The 59 ticks since the first ask add up to 59/60 s, just short of a second, so the
        // source that is not cheap still stands at one ask.
        EXPECT_EQ(r.asks, cheap ? 60u : 1u);
        watch.Tick(&r, kFrame); // sixty frames after the first ask
        EXPECT_EQ(r.asks, cheap ? 61u : 2u);
    }
}

TEST(ReachabilityWatchTest, CountsEachReturnOfTheNetworkAndNotTheFirstAnswer)
{
    struct Case
    {
        std::vector<bool> answers; ///< one per second
        uint64_t returns;
    };
    const Case cases[] = {
        {{true, true, true}, 0},
        {{false, false}, 0},
        {{false, true}, 1},
        {{false, true, true, false, false, true}, 2},
        {{true, false, true}, 1},
    };
    for (const Case& c : cases)
    {
        Scripted r;
        r.answers = c.answers;
        engine::ReachabilityWatch watch;
        // The first tick asks whatever its length; each later one is a full second and so uses up
        // exactly one answer.
        for (size_t i = 0; i < c.answers.size(); ++i)
            watch.Tick(&r, i == 0 ? kFrame : 1.0f);
        EXPECT_EQ(r.asks, c.answers.size());
        // A return is a false followed by a true: false, true, true, false, false, true has them
        // at the second and sixth answers, giving 2.
        EXPECT_EQ(watch.Returns(), c.returns) << ::testing::PrintToString(c.answers);
        EXPECT_EQ(watch.Reachable(), c.answers.back());
    }
}

TEST(ReachabilityWatchTest, ADeviceWithoutReachabilityChangesNothing)
{
    engine::ReachabilityWatch watch;
    // Five seconds is long enough for an ask, so it is the null source that leaves the starting
    // state untouched.
    watch.Tick(nullptr, 5.0f);
    EXPECT_TRUE(watch.Reachable());
    EXPECT_EQ(watch.Returns(), 0u);
}
