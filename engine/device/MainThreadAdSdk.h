#pragma once
#include "engine/device/AdSdk.h"
#include "engine/device/MainThreadQueue.h"
#include <memory>

namespace engine
{

/// Wraps an ad SDK so that its events reach the game on the main thread: every event handler and
/// the initialisation's completion handler are posted to `queue` by the SDK's own thread and run
/// when the main thread drains it (once per frame). An ad that the game dropped gets none of its
/// later events. Calls into the SDK and the events as delivered are traced ("ad" lines).
class MainThreadAdSdk : public IAdSdk
{
public:
    /// `queue` must outlive this object (the Device owns both).
    MainThreadAdSdk(std::unique_ptr<IAdSdk> inner, MainThreadQueue& queue)
        : m_inner(std::move(inner)), m_queue(queue)
    {
    }
    void SetiOSAppPauseOnBackground(bool pause) override;
    void SetRequestConfiguration(const AdRequestConfiguration& configuration) override;
    void Initialize(std::function<void(const AdInitStatus&)> onComplete) override;
    std::shared_ptr<IRewardedAd> CreateRewardedAd(const std::string& adUnitId) override;
    void Pump(float realSeconds) override { m_inner->Pump(realSeconds); }
    IScreenOverlay* GetScreenOverlay() override { return m_inner->GetScreenOverlay(); }
    /// The wrapped SDK.
    IAdSdk& Inner() { return *m_inner; }

private:
    std::unique_ptr<IAdSdk> m_inner;
    MainThreadQueue& m_queue;
};

} // namespace engine
