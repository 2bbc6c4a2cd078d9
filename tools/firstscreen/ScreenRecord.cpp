/*
 * Stores a series of screen pictures as runs of changed pixels and replays them against the final
 * one. Add() compares each picture with last_ and appends to three linked stores: polls_ index
 * into spans_, and spans_ describe slices of changed_ in the same order. CompareWithSettled()
 * relies on that order to rebuild the screen poll by poll from before_. Every picture must have
 * the size of the first.
 */
#include "ScreenRecord.h"

#include <cstring>
#include <utility>

ScreenRecord::ScreenRecord(std::vector<std::uint32_t> before) : before_(std::move(before)), last_(before_)
{
}

bool ScreenRecord::Add(double ms, const std::vector<std::uint32_t>& picture, std::size_t limitPixels)
{
    Poll poll{ms, spans_.size(), 0};
    const std::size_t keptSpans = spans_.size();
    const std::size_t keptPixels = changed_.size();
    if (std::memcmp(picture.data(), last_.data(), picture.size() * sizeof(std::uint32_t)) != 0)
    {
        std::size_t i = 0;
        const std::size_t n = picture.size();
        while (i < n)
        {
            if (picture[i] == last_[i])
            {
                ++i;
                continue;
            }
            std::size_t start = i;
            while (i < n && picture[i] != last_[i])
                ++i;
            // With last_ 1 1 1 1 1 and picture 1 2 3 1 4 the spans are {1, 2} and {4, 1}, and
            // changed_ gains 2 3 4.
            spans_.push_back({static_cast<std::uint32_t>(start), static_cast<std::uint32_t>(i - start)});
            changed_.insert(changed_.end(), picture.begin() + static_cast<long>(start), picture.begin() + static_cast<long>(i));
        }
        // last_ is still the earlier picture here, so cutting both stores back undoes the poll
        // entirely.
        if (changed_.size() > limitPixels)
        {
            spans_.resize(keptSpans);
            changed_.resize(keptPixels);
            return false;
        }
        poll.spans = spans_.size() - keptSpans;
        last_ = picture;
    }
    polls_.push_back(poll);
    return true;
}

ScreenRecord::Comparison ScreenRecord::CompareWithSettled(double stillFromMs) const
{
    const std::vector<std::uint32_t>& settled = last_;
    std::vector<char> compared(settled.size(), 1);
    for (const Poll& poll : polls_)
    {
        if (poll.ms < stillFromMs)
            continue;
        for (std::size_t s = poll.firstSpan; s < poll.firstSpan + poll.spans; ++s)
            std::memset(compared.data() + spans_[s].start, 0, spans_[s].count);
    }
    Comparison result;
    std::vector<std::uint32_t> screen = before_;
    std::size_t differ = 0;
    for (std::size_t i = 0; i < settled.size(); ++i)
    {
        result.compared += static_cast<std::size_t>(compared[i]);
        differ += static_cast<std::size_t>(compared[i] && screen[i] != settled[i]);
    }
    // When no pixel held still, the result keeps its zeros and an empty match list, and the
    // division below is not reached.
    if (result.compared == 0)
        return result;
    const auto fraction = [&] { return 1.0 - static_cast<double>(differ) / static_cast<double>(result.compared); };
    result.before = fraction();
    std::size_t offset = 0;
    for (const Poll& poll : polls_)
    {
        for (std::size_t s = poll.firstSpan; s < poll.firstSpan + poll.spans; ++s)
        {
            for (std::uint32_t k = 0; k < spans_[s].count; ++k)
            {
                const std::size_t i = spans_[s].start + k;
                const std::uint32_t value = changed_[offset + k];
                if (compared[i])
                {
                    // The count is adjusted per changed pixel, not redone per poll: with 10
                    // compared pixels and 4 differing the match is 0.6, and one pixel turning
                    // right makes it 0.7.
                    differ -= static_cast<std::size_t>(screen[i] != settled[i]);
                    differ += static_cast<std::size_t>(value != settled[i]);
                }
                screen[i] = value;
            }
            offset += spans_[s].count;
        }
        result.match.push_back(fraction());
    }
    return result;
}
