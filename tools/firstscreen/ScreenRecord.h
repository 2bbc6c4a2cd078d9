// The screen over one run as the polls saw it: the picture before the launch whole, then each
// poll as the pixels that changed since the one before, so a still screen costs nothing to keep
// and an animation only what it moves.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class ScreenRecord
{
public:
    explicit ScreenRecord(std::vector<std::uint32_t> before);

    // Adds a poll taken `ms` after the launch. False (and nothing kept) once the changes would
    // pass `limitPixels` in all: a screen that never holds still.
    bool Add(double ms, const std::vector<std::uint32_t>& picture, std::size_t limitPixels);

    std::size_t Polls() const { return polls_.size(); }
    double PollMs(std::size_t poll) const { return polls_[poll].ms; }
    // The picture of the last poll: the settled screen.
    const std::vector<std::uint32_t>& Last() const { return last_; }

    struct Comparison
    {
        // The pixels compared: those that did not change from `stillFromMs` on (what moves then
        // is animation, a spinning coin or a hand, and is left out).
        std::size_t compared = 0;
        // Of the compared pixels, the fraction equal to the settled screen before the launch, and
        // at each poll.
        double before = 0.0;
        std::vector<double> match;
    };
    Comparison CompareWithSettled(double stillFromMs) const;

private:
    struct Span
    {
        std::uint32_t start = 0;
        std::uint32_t count = 0;
    };
    struct Poll
    {
        double ms = 0.0;
        std::size_t firstSpan = 0;
        std::size_t spans = 0;
    };
    std::vector<std::uint32_t> before_;
    std::vector<std::uint32_t> last_;
    std::vector<Poll> polls_;
    std::vector<Span> spans_;
    // The new values of every span's pixels, one span after the other.
    std::vector<std::uint32_t> changed_;
};
