#pragma once
// The ad controller in the sandbox scene of tests/game/ads/fixtures, with the shipped include
// file and overlay templates, on a headless engine whose simulated ad network follows the frames.
#include "../GameFixture.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/Log.h"
#include "engine/device/MainThreadAdSdk.h"
#include "engine/device/SimulatedAdNetwork.h"
#include "engine/input/InputSystem.h"
#include "engine/prefs/PrefStore.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/EngineTypes.h"
#include "engine/ui/Widget.h"
#include "game/GameTypes.h"
#include "game/ads/AdsController.h"
#include "engine/runtime/ContentInstall.h"
#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

namespace ads_testing
{

namespace fs = std::filesystem;

/// A content folder made once per run: the shipped sprites, overlay templates and controller
/// include, and the fixture scenes "AdsSandbox" (controller and two watch buttons) and "AdsPlain".
inline const fs::path& ContentDir()
{
    struct Folder
    {
        fs::path dir;
        Folder()
        {
            char tmpl[] = "/tmp/topple-ads-content-XXXXXX";
            dir = mkdtemp(tmpl);
            fs::path shipped = fs::path(TOPPLE_SOURCE_DIR) / "content";
            fs::path fixtures = fs::path(TOPPLE_SOURCE_DIR) / "tests/game/ads/fixtures";
            fs::create_directories(dir / "templates");
            fs::create_directories(dir / "scenes");
            fs::copy(shipped / "sprites", dir / "sprites", fs::copy_options::recursive);
            fs::copy(shipped / "templates/ads", dir / "templates/ads", fs::copy_options::recursive);
            fs::copy(shipped / "scenes/parts", dir / "scenes/parts", fs::copy_options::recursive);
            for (const char* scene : {"AdsSandbox.json", "AdsPlain.json"})
                fs::copy(fixtures / scene, dir / "scenes" / scene);
        }
        ~Folder()
        {
            std::error_code ec;
            fs::remove_all(dir, ec);
        }
    };
    static Folder folder;
    return folder.dir;
}

struct AdsFixture : game_test::GameFixture
{
    engine::ContentLibrary& content = UseContent(ContentDir().string());

    AdsFixture()
    {
    }
    /// Replaces the ad network (before Start: the controller asks for its ad in its first frame).
    void UseAds(engine::SimulatedAdSettings settings) { e.GetDevice().UseSimulatedAds(settings); }
    /// Loads the scene and runs its first frame (the controller's start-up).
    void Start(const std::string& scene = "AdsSandbox")
    {
        e.LoadScene(scene);
        Frame();
    }
    void Frame() { e.RunFrame(1.0f / 60.0f); }
    /// Runs frames for about `seconds` of (unscaled) time.
    void Run(float seconds)
    {
        for (int i = 0, n = static_cast<int>(seconds * 60.0f + 0.5f); i < n; ++i)
            Frame();
    }
    engine::SimulatedAdNetwork& Network()
    {
        auto& wrapped = static_cast<engine::MainThreadAdSdk&>(*e.GetDevice().ads);
        return static_cast<engine::SimulatedAdNetwork&>(wrapped.Inner());
    }
    game::AdsController& Controller() { return *game::AdsController::Instance(); }
    /// How many live objects of the scene carry this name (an overlay's root name).
    int Count(const std::string& name)
    {
        int n = 0;
        for (auto& o : e.GetScene().GetObjects())
            n += o->name == name && !o->IsDestroyPending();
        return n;
    }
    /// A player's tap at a point of the logical screen, in the next frame.
    void Tap(engine::Vec2 at)
    {
        e.GetInput().Queue({engine::InputSystem::Kind::Press, at});
        e.GetInput().Queue({engine::InputSystem::Kind::Release, at});
        Frame();
    }
    /// A player's tap on the widget of the object at `path`.
    void TapOn(const std::string& path)
    {
        engine::SceneObject* o = e.GetScene().Find(path);
        ASSERT_NE(o, nullptr) << path;
        Tap(o->GetComponent<engine::Widget>()->GetScreenCenter());
    }
    int Pref(const std::string& key) { return e.GetPrefs().GetInt(key); }
};

} // namespace ads_testing
