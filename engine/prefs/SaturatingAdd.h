#pragma once
#include <climits>

namespace engine
{

/// `a + b` held within the 32-bit limits instead of wrapping: the store's sums.
constexpr int SaturatingAdd(long long a, long long b)
{
    long long sum = a + b;
    return static_cast<int>(sum > INT_MAX ? INT_MAX : sum < INT_MIN ? INT_MIN : sum);
}

} // namespace engine
