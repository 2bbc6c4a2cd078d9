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

/// A handler for the SDK's thread that posts one event to the main thread, where it is traced
/// (with the fields made from its arguments) and handed to the game's handler `member`, if any.
template <typename Post, typename Fields, typename... Args>
std::function<void(const Args&...)> Relay(Post post, std::function<void(const Args&...)> RewardedAdEvents::*member,
                                          std::string name, Fields fields)
{
    return [post, member, name, fields](const Args&... args)
    {
        post(
            [member, name, fields, args...](RewardedAdEvents& e)
            {
                TraceAd(name, fields(args...));
                if (e.*member)
                    (e.*member)(args...);
            });
    };
}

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
        auto none = [] { return nlohmann::json::object(); };
        RewardedAdEvents relay;
        relay.loaded = Relay(post, &RewardedAdEvents::loaded, "loaded", none);
        relay.failedToLoad = Relay(post, &RewardedAdEvents::failedToLoad, "failedToLoad", ErrorFields);
        relay.opening = Relay(post, &RewardedAdEvents::opening, "opening", none);
        relay.failedToShow = Relay(post, &RewardedAdEvents::failedToShow, "failedToShow", ErrorFields);
        relay.closed = Relay(post, &RewardedAdEvents::closed, "closed", none);
        relay.userEarnedReward = Relay(post, &RewardedAdEvents::userEarnedReward, "userEarnedReward",
                                       [](const AdReward& r) {
                                           return nlohmann::json{{"type", r.type}, {"amount", r.amount}};
                                       });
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
