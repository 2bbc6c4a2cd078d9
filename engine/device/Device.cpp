/*
 * Implements the device's seeded random numbers, its headless setup, and its link and event
 * reporting. Seed fills the state that Next advances, and both Range overloads draw one value from
 * Next. Links and events go to the trace whether or not a service takes them.
 */
#include "engine/device/Device.h"
#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/device/SimulatedAdNetwork.h"

namespace engine
{

static uint64_t SplitMix(uint64_t& x)
{
    uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

void Random::Seed(uint64_t seed)
{
    // SplitMix advances seed on each call, so the state words differ even for seed 0; from an
    // all-zero state Next would return 0 forever.
    for (auto& s : m_state)
        s = SplitMix(seed);
}

uint64_t Random::Next()
{
    // xoshiro256**: small, fast and the same on every platform.
    auto rotl = [](uint64_t x, int k) { return (x << k) | (x >> (64 - k)); };
    uint64_t result = rotl(m_state[1] * 5, 7) * 9;
    uint64_t t = m_state[1] << 17;
    m_state[2] ^= m_state[0];
    m_state[3] ^= m_state[1];
    m_state[1] ^= m_state[2];
    m_state[0] ^= m_state[3];
    m_state[2] ^= t;
    m_state[3] = rotl(m_state[3], 45);
    return result;
}

int Random::Range(int min, int max)
{
    if (max <= min)
        return min;
    // Widened because max - min can overflow int: from -2000000000 to 2000000000 the span is
    // 4000000000.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(Next() % span));
}

float Random::Range(float min, float max)
{
    // The top 53 bits fit a double exactly, and dividing by 2^53 - 1 lets u reach 1, so max is
    // included.
    double u = static_cast<double>(Next() >> 11) / static_cast<double>((1ULL << 53) - 1);
    return static_cast<float>(min + (max - min) * u);
}

namespace
{
struct AlwaysReachable : IReachability
{
    bool IsReachable() override { return true; }
};
struct RecordingOpener : IUrlOpener
{
    bool Open(const std::string&) override { return true; }
};
} // namespace

std::unique_ptr<Device> Device::CreateHeadless()
{
    auto d = std::make_unique<Device>();
    d->reachability = std::make_unique<AlwaysReachable>();
    d->urlOpener = std::make_unique<RecordingOpener>();
    d->random.Seed(1);
    // Comes after reachability is set, because offline ad settings replace it.
    d->UseSimulatedAds(SimulatedAdSettings{});
    return d;
}

bool Device::OpenURL(const std::string& url)
{
    bool ok = urlOpener && urlOpener->Open(url);
    Trace::Get().Event("link", {{"url", url}, {"ok", ok}});
    if (!ok)
        Log::Line("could not open link " + url);
    return ok;
}

void Device::ReportEvent(const std::string& name)
{
    Trace::Get().Event("analytics", {{"name", name}});
    if (analytics)
        analytics->CustomEvent(name);
}

} // namespace engine
