#include "game/ads/AdLoadBackoff.h"
#include <algorithm>
#include <climits>

namespace game
{

float AdLoadBackoff::NextWait(float first, float longest)
{
    if (first <= 0.0f)
        return 0.0f;
    float cap = std::max(first, longest);
    float wait = first;
    // Doubling stops at the cap, so a long run of failures cannot overflow.
    for (int i = 0; i < m_failures && wait < cap; ++i)
        wait *= 2.0f;
    if (m_failures < INT_MAX)
        ++m_failures;
    return std::min(wait, cap);
}

} // namespace game
