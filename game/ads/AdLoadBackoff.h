#pragma once

namespace game
{

/// How long the ad controller waits before asking again for an ad that failed to load: the first
/// wait, then twice the last one, never more than the longest. With no network or no fill an
/// immediate retry would ask once per load time for as long as the game runs.
class AdLoadBackoff
{
public:
    /// The wait for the failure just reported, in seconds; the next one is twice as long (up to
    /// `longest`). A `first` of 0 or less waits nothing; a `longest` below `first` caps at `first`.
    float NextWait(float first, float longest);
    /// After a load that succeeded (or the network's return): the next wait is the first again.
    void Reset() { m_failures = 0; }

private:
    int m_failures = 0;
};

} // namespace game
