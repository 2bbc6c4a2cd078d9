#include "engine/device/MainThreadAdSdk.h"
#include "engine/core/Trace.h"

namespace engine
{

namespace
{
void TraceAd(const std::string& event, nlohmann::json fields = nlohmann::json::object())
{
    fields["event"] = event;
    Trace::Get().Event("ad", fields);
}

nlohmann::json ErrorFields(const AdError& e)
{
    return {{"code", e.code}, {"message", e.message}};
}

/// The game's handlers of one ad; the SDK's thread reaches them only through the queue, and
/// only while the game still holds the ad.
struct Sink
{
    RewardedAdEvents events;
};

class MainThreadRewardedAd : public IRewardedAd
{
public:
    MainThreadRewardedAd(std::shared_ptr<IRewardedAd> inner, MainThreadQueue& queue, std::string unit)
        : m_inner(std::move(inner)), m_queue(queue), m_unit(std::move(unit)), m_sink(std::make_shared<Sink>())
    {
    }
    ~MainThreadRewardedAd() override
    {
        // The SDK may still report on this ad; with the sink gone those reports are dropped.
        m_inner->SetEvents({});
    }

    void SetEvents(RewardedAdEvents events) override
    {
        m_sink->events = std::move(events);
        std::weak_ptr<Sink> sink = m_sink;
        MainThreadQueue* q = &m_queue;
        // Each handler below runs on the SDK's thread: it only posts.
        auto post = [sink, q](auto deliver)
        {
            q->Post(
                [sink, deliver]
                {
                    if (std::shared_ptr<Sink> s = sink.lock())
                        deliver(s->events);
                });
        };
        RewardedAdEvents relay;
        relay.loaded = [post]
        {
            post(
                [](RewardedAdEvents& e)
                {
                    TraceAd("loaded");
                    if (e.loaded)
                        e.loaded();
                });
        };
        relay.failedToLoad = [post](const AdError& error)
        {
            post(
                [error](RewardedAdEvents& e)
                {
                    TraceAd("failedToLoad", ErrorFields(error));
                    if (e.failedToLoad)
                        e.failedToLoad(error);
                });
        };
        relay.opening = [post]
        {
            post(
                [](RewardedAdEvents& e)
                {
                    TraceAd("opening");
                    if (e.opening)
                        e.opening();
                });
        };
        relay.failedToShow = [post](const AdError& error)
        {
            post(
                [error](RewardedAdEvents& e)
                {
                    TraceAd("failedToShow", ErrorFields(error));
                    if (e.failedToShow)
                        e.failedToShow(error);
                });
        };
        relay.closed = [post]
        {
            post(
                [](RewardedAdEvents& e)
                {
                    TraceAd("closed");
                    if (e.closed)
                        e.closed();
                });
        };
        relay.userEarnedReward = [post](const AdReward& reward)
        {
            post(
                [reward](RewardedAdEvents& e)
                {
                    TraceAd("userEarnedReward", {{"type", reward.type}, {"amount", reward.amount}});
                    if (e.userEarnedReward)
                        e.userEarnedReward(reward);
                });
        };
        m_inner->SetEvents(std::move(relay));
    }

    void LoadAd(const AdRequest& request) override
    {
        nlohmann::json extras = nlohmann::json::object();
        for (const auto& [key, value] : request.extras)
            extras[key] = value;
        TraceAd("load", {{"unit", m_unit}, {"keywords", request.keywords}, {"extras", extras}});
        m_inner->LoadAd(request);
    }
    bool IsLoaded() override { return m_inner->IsLoaded(); }
    void Show() override
    {
        TraceAd("show");
        m_inner->Show();
    }

private:
    std::shared_ptr<IRewardedAd> m_inner;
    MainThreadQueue& m_queue;
    std::string m_unit;
    std::shared_ptr<Sink> m_sink;
};
} // namespace

void MainThreadAdSdk::SetiOSAppPauseOnBackground(bool pause)
{
    m_inner->SetiOSAppPauseOnBackground(pause);
}

void MainThreadAdSdk::SetRequestConfiguration(const AdRequestConfiguration& configuration)
{
    TraceAd("configure", {{"testDevices", configuration.testDeviceIds}});
    m_inner->SetRequestConfiguration(configuration);
}

void MainThreadAdSdk::Initialize(std::function<void(const AdInitStatus&)> onComplete)
{
    TraceAd("initialize");
    MainThreadQueue* q = &m_queue;
    m_inner->Initialize(
        [q, onComplete](const AdInitStatus& status)
        {
            q->Post(
                [onComplete, status]
                {
                    TraceAd("initialized", {{"ready", status.ready}});
                    if (onComplete)
                        onComplete(status);
                });
        });
}

std::shared_ptr<IRewardedAd> MainThreadAdSdk::CreateRewardedAd(const std::string& adUnitId)
{
    return std::make_shared<MainThreadRewardedAd>(m_inner->CreateRewardedAd(adUnitId), m_queue, adUnitId);
}

} // namespace engine
