/*
 * Checks how clip names in JSON become ClipRef values, and that loading them into a running game
 * has those clips decoded ahead. ClipContext stands in for the scene builder: it decides which
 * names exist, gathers errors and may hand over a game's services. PrepareLog takes the place of
 * the audio output and records each request to prepare a clip, so the second test can compare the
 * requests with the names in the content.
 */
#include "AudioFixture.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/HeadlessAudioBackend.h"
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace
{
/// A bind context that knows the clips "coin" and "win" and collects errors.
struct ClipContext : engine::BindContext
{
    std::vector<std::string> errors;
    void Error(const std::string& what) override { errors.push_back(what); }
    // Runs the deferred work at once, since no later build phase exists here.
    void Defer(std::function<void()> fn) override { fn(); }
    engine::SceneObject* FindObject(const std::string&) override { return nullptr; }
    bool AssetExists(const std::string& kind, const std::string& name) override
    {
        return kind == "clip" && (name == "coin" || name == "win");
    }
    /// The services of the scene being built into: a running game's, or none.
    const engine::SceneServices* services = nullptr;
    const engine::SceneServices* Services() override { return services; }
};
} // namespace

TEST(ClipRefTest, LoadsKnownClipsAndNamesTheBadOnes)
{
    struct Case
    {
        const char* json;
        std::vector<std::string> names;
        size_t errors;
    };
    // A bad entry keeps its place as an empty name, so later entries do not shift. Null is a
    // permitted empty reference and adds no error, while an unknown name or a number adds one
    // each: ["coin", "boing"] gives "coin", "" and one error.
    for (const Case& c :
         {Case{R"(["coin", "win"])", {"coin", "win"}, 0}, Case{R"([null, "coin"])", {"", "coin"}, 0},
          Case{R"(["coin", "boing"])", {"coin", ""}, 1}, Case{R"([3])", {""}, 1}})
    {
        ClipContext ctx;
        std::vector<engine::ClipRef> clips;
        engine::FieldTraits<std::vector<engine::ClipRef>>::Load(nlohmann::json::parse(c.json), clips, ctx);
        ASSERT_EQ(clips.size(), c.names.size()) << c.json;
        for (size_t i = 0; i < clips.size(); ++i)
            EXPECT_EQ(clips[i].name, c.names[i]) << c.json;
        EXPECT_EQ(ctx.errors.size(), c.errors) << c.json;
    }
    ClipContext ctx;
    engine::ClipRef clip;
    engine::FieldTraits<engine::ClipRef>::Load("boing", clip, ctx);
    ASSERT_EQ(ctx.errors.size(), 1u);
    // The message has to contain the offending name, so that the content's author can find it.
    EXPECT_NE(ctx.errors[0].find("boing"), std::string::npos);
}

namespace
{
/// A silent output that lists the clips it is asked to prepare.
struct PrepareLog : engine::HeadlessAudioBackend
{
    std::vector<std::string>* prepared;
    // Writes to a list owned by the test, because the backend itself is handed over to the audio
    // system and then the engine.
    explicit PrepareLog(std::vector<std::string>* log) : HeadlessAudioBackend(engine::AudioSystem::kVoices), prepared(log) {}
    void Prepare(const std::string& name, const std::string&) override { prepared->push_back(name); }
};
} // namespace

TEST(ClipRefTest, ARunningGameDecodesAheadOnlyTheClipsItsContentNames)
{
    std::filesystem::path dir = testing_support::OwnTempDir() / "audio";
    for (const char* name : {"coin", "win", "click"})
        testing_support::WriteSilentWav(dir, name, 0.05f);
    // Declared before the engine so that it outlives the backend that points to it.
    std::vector<std::string> prepared;
    engine::EngineServices services;
    services.audio = std::make_unique<engine::AudioSystem>(std::make_unique<PrepareLog>(&prepared), true);
    engine::Engine e{std::move(services)};
    e.GetAudio().SetClipDirectory(dir.string());
    EXPECT_TRUE(prepared.empty()) << "the folder alone decodes nothing";

    ClipContext ctx;
    // With the default null services there would be no running game to prepare clips for.
    ctx.services = &e.GetSceneServices();
    std::vector<engine::ClipRef> clips;
    // Of the four entries, the second "coin" is a repeat and "boing" is unknown to the context,
    // which leaves two requests. "click" has a file in the folder but is not named.
    engine::FieldTraits<std::vector<engine::ClipRef>>::Load(nlohmann::json::parse(R"(["coin", "win", "coin", "boing"])"),
                                                            clips, ctx);
    EXPECT_EQ(prepared, (std::vector<std::string>{"coin", "win"})) << "each named clip once; not 'click', not a missing one";
}
