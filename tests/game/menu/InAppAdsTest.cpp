/*
 * Covers a promotion object that decides by a random draw whether it stays on, and that opens a
 * link on request. A recorder replaces the device's link opener, so the tests see which addresses
 * would be opened and no browser is started.
 */
#include "game/menu/InAppAds.h"
#include "MenuExtrasFixture.h"
#include "engine/device/Device.h"

using namespace testing_support;

namespace
{

// Writes into a list owned by the fixture, because the recorder itself is handed over to the
// device. It reports success for each link.
struct LinkRecorder : engine::IUrlOpener
{
    std::vector<std::string>* opened;
    explicit LinkRecorder(std::vector<std::string>* out) : opened(out) {}
    bool Open(const std::string& url) override
    {
        opened->push_back(url);
        return true;
    }
};

struct InAppAdsTest : MenuExtrasFixture
{
    std::vector<std::string> opened;

    InAppAdsTest() { e.GetDevice().urlOpener = std::make_unique<LinkRecorder>(&opened); }

    /// A promotion object created as a scene load creates it: built first, then switched on.
    game::InAppAds* Create(std::vector<std::string> links)
    {
        engine::SceneObject* o = e.GetScene().CreateObject("Promo");
        auto* ads = o->AddComponent<game::InAppAds>("InAppAds");
        // Set before activation, so the links are already there when the object is switched on.
        ads->GameLinks = std::move(links);
        engine::Scene::Activate({o});
        return ads;
    }
};

} // namespace

TEST_F(InAppAdsTest, EachCreationDrawsZeroOrOneFromTheDeviceAndOneSwitchesThePromotionOff)
{
    const uint64_t seed = 42;
    e.GetDevice().random.Seed(seed);
    // A twin generator with the same seed predicts each draw. The two stay in step only while each
    // creation draws exactly once.
    engine::Random same(seed);
    int shown = 0, hidden = 0;
    for (int visit = 0; visit < 16; ++visit)
    {
        bool expectShown = same.Range(0, 2) == 0;
        game::InAppAds* ads = Create({"https://example.org/game"});
        EXPECT_EQ(ads->GetSceneObject()->IsActiveSelf(), expectShown) << "visit " << visit;
        (expectShown ? shown : hidden)++;
    }
    // Makes sure the 16 draws included both outcomes, so neither branch goes untested.
    EXPECT_GT(shown, 0);
    EXPECT_GT(hidden, 0);
}

TEST_F(InAppAdsTest, OpenLinkOpensOnlyTheFirstLink)
{
    Create({"https://example.org/first", "https://example.org/second"})->OpenLink();
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.org/first"});
}

TEST_F(InAppAdsTest, OpenLinkWithoutLinksOpensNothingAndLogsOneLine)
{
    Create({})->OpenLink();
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(logLines.size(), 1u);
}
