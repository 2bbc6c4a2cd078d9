#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/SdlRenderSystem.h"
#include "engine/runtime/Engine.h"
#include <SDL.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>

using namespace engine;

namespace
{

/// Draws one sprite of 200 x 200 pixels over the middle of the screen (or at `center`).
struct MiddleSprite : Component, IDrawable
{
    std::string sprite;
    Vec2 center{640.0f, 360.0f};
    void Draw(DrawList& list, const View&) override
    {
        DrawItem item;
        item.kind = DrawItem::Kind::Sprite;
        item.sprite = sprite;
        item.center = center;
        item.size = {200.0f, 200.0f};
        item.color = {1.0f, 1.0f, 1.0f, 1.0f};
        list.Add(std::move(item));
    }
};

/// The SDL backend drawing into memory; Present opened up for the test.
struct MemoryBackend : SdlRenderSystem
{
    using SdlRenderSystem::Present;
    using SdlRenderSystem::SdlRenderSystem;
};

/// A window-less context whose renderer a test makes when it likes, a sprite folder with one red
/// square, and a scene.
struct PrepareTest : ::testing::Test
{
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() /
        ("topple-prepare-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ARGB8888);
    std::shared_ptr<SdlContext> context = std::make_shared<SdlContext>();
    Engine engine{{}};
    std::vector<std::string> lines;

    PrepareTest()
    {
        std::filesystem::create_directories(dir);
        std::ofstream(dir / "square.svg")
            << R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10" )"
               R"(viewBox="0 0 10 10"><rect width="10" height="10" fill="#ff0000"/></svg>)";
        engine.LoadScene("Prepare");
        Log::SetQuiet(true);
        Log::SetSink([this](const std::string& line) { lines.push_back(line); });
    }
    ~PrepareTest() override
    {
        Log::SetSink(nullptr);
        Log::SetQuiet(false);
        context.reset();
        SDL_FreeSurface(target);
        std::filesystem::remove_all(dir);
    }
    void AddSprite(const std::string& name = "square", Vec2 center = {640.0f, 360.0f})
    {
        SceneObject* o = engine.GetScene().CreateObject(name);
        auto* drawn = o->AddComponent<MiddleSprite>("MiddleSprite");
        drawn->sprite = name;
        drawn->center = center;
        Scene::Activate({o});
    }
    DrawList Frame()
    {
        DrawList list;
        RenderSystem::Collect(engine.GetScene(), View{}, list);
        return list;
    }
    Uint32 Middle() const { return static_cast<Uint32*>(target->pixels)[360 * (target->pitch / 4) + 640]; }
};

} // namespace

TEST_F(PrepareTest, TheRendererMadeWhileTheSpritesRasteriseDrawsThem)
{
    AddSprite();
    MemoryBackend backend(context);
    backend.SetSpriteDirectory(dir.string());
    int made = 0;
    backend.Prepare(engine.GetScene(),
                    [&]
                    {
                        ++made;
                        context->renderer = SDL_CreateSoftwareRenderer(target);
                    });
    ASSERT_EQ(made, 1);
    ASSERT_NE(context->renderer, nullptr);
    backend.Present(Frame(), {});
    EXPECT_EQ(Middle(), SDL_MapRGBA(target->format, 255, 0, 0, 255));
    EXPECT_TRUE(lines.empty());
}

TEST_F(PrepareTest, NothingToRasteriseStillRunsMeanwhileAndNoRendererDrawsNothing)
{
    MemoryBackend backend(context);
    backend.SetSpriteDirectory(dir.string());
    int made = 0;
    backend.Prepare(engine.GetScene(), [&] { ++made; });
    EXPECT_EQ(made, 1);
    // With a sprite but no renderer at all: nothing drawn, nothing saved, nothing reported.
    AddSprite();
    backend.Prepare(engine.GetScene(), [&] { ++made; });
    EXPECT_EQ(made, 2);
    backend.Present(Frame(), {});
    EXPECT_EQ(Middle(), 0u);
    EXPECT_FALSE(backend.SaveScreenshot((dir / "shot.png").string()));
    EXPECT_TRUE(lines.empty());
}

// A sprite a page beside the screen (a menu page not shown) is neither looked up nor rasterised,
// before the first frame or in it; one that reaches onto the screen is.
TEST_F(PrepareTest, OnlySpritesOnTheScreenAreMade)
{
    AddSprite("beside", {1280.0f + 640.0f, 360.0f});
    AddSprite("over_the_edge", {1280.0f + 60.0f, 360.0f});
    MemoryBackend backend(context);
    backend.SetSpriteDirectory(dir.string());
    backend.Prepare(engine.GetScene(), [&] { context->renderer = SDL_CreateSoftwareRenderer(target); });
    backend.Present(Frame(), {});
    EXPECT_EQ(lines, std::vector<std::string>{"sprite 'over_the_edge' not found"});
}
