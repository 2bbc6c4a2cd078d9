#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace solver
{

/// Runs work(i) for every i below n, each in a forked copy of this process (so each starts from
/// the state the caller is in now), at most `jobs` at a time. Entry i of the result is the
/// string that work(i) returned in its child (under 64 KB); empty when that child died.
std::vector<std::string> ForEachForked(size_t n, int jobs, const std::function<std::string(size_t)>& work);

} // namespace solver
