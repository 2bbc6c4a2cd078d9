#pragma once
// The shipped game scene "Main" on its first level, run in-process as a player meets it.
#include "../GameFixture.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/EngineTypes.h"
#include "engine/ui/Widget.h"
#include "game/GameTypes.h"
#include "game/level/GameManager.h"
#include "engine/runtime/ContentInstall.h"
#include <gtest/gtest.h>
#include <string>

namespace game_scene
{

using Kind = engine::InputSystem::Kind;

/// A pull behind the sling, as far as the screen allows: the pointer goes down there and drags a little.
inline constexpr engine::Vec2 kPullFrom{200.0f, 500.0f};
inline constexpr engine::Vec2 kPullTo{100.0f, 560.0f};

struct ShippedGameScene : game_test::GameFixture
{
    engine::ContentLibrary& content = UseContent(TOPPLE_SOURCE_DIR "/content");

    ShippedGameScene()
    {
        Open();
    }
    /// Loads the game scene afresh and runs its first frame.
    void Open()
    {
        e.LoadScene("Main");
        Frame();
    }
    void Frame() { e.RunFrame(1.0f / 60.0f); }
    void Frames(int n)
    {
        for (int i = 0; i < n; ++i)
            Frame();
    }
    engine::SceneObject* Find(const std::string& path) { return e.GetScene().Find(path); }
    bool Shown(const std::string& path)
    {
        engine::SceneObject* o = Find(path);
        return o && o->IsActiveInHierarchy();
    }
    void Pointer(Kind kind, engine::Vec2 at)
    {
        e.GetInput().Queue({kind, at});
        Frame();
    }
    /// A player's tap on the middle of the widget at `path`, then a frame.
    void Tap(const std::string& path)
    {
        engine::Vec2 at = Find(path)->GetComponent<engine::Widget>()->GetScreenCenter();
        e.GetInput().Queue({Kind::Press, at});
        e.GetInput().Queue({Kind::Release, at});
        Frame();
    }
    /// The Back key, then a frame.
    void Back()
    {
        e.GetInput().Queue({Kind::Back, {}});
        Frame();
    }
    /// The pointer down behind the sling and dragged a little, held.
    void Aim()
    {
        Pointer(Kind::Press, kPullFrom);
        Pointer(Kind::Move, kPullTo);
        Frames(5);
    }
    game::GameManager& Gm() { return *Find("GameManager")->GetComponent<game::GameManager>(); }
    engine::SceneObject& Ball() { return *Gm().balls[0].Get(); }
    engine::Rigidbody2D& BallBody() { return *Ball().GetComponent<engine::Rigidbody2D>(); }
    float TimeScale() { return e.GetClock().TimeScale(); }
};

} // namespace game_scene
