#pragma once
// The shipped menu scene "MainMenu", run in-process as a player meets it.
#include "../GameFixture.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/EngineTypes.h"
#include "engine/ui/Widget.h"
#include "game/GameTypes.h"
#include "game/menu/MenuPages.h"
#include "engine/runtime/ContentInstall.h"
#include <gtest/gtest.h>
#include <string>

namespace menu_scene
{

inline constexpr float kPageWidth = 1280.0f;
inline constexpr const char* kPages = "Canvas/Strip/Pages";

struct MenuScene : game_test::GameFixture
{
    engine::ContentLibrary& content = UseContent(TOPPLE_SOURCE_DIR "/content");

    MenuScene()
    {
    }
    /// Loads the menu as the run's first one (replacing whatever runs) and runs its first frame.
    void Open()
    {
        game::MenuPages::ForgetVisits();
        Return();
    }
    /// Loads the menu again, as when the player comes back from a level, and runs its first frame.
    void Return()
    {
        e.LoadScene("MainMenu");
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
    /// A player's tap on the middle of the widget at `path`, then a frame.
    void Tap(const std::string& path)
    {
        engine::SceneObject* o = Find(path);
        ASSERT_NE(o, nullptr) << path;
        engine::Vec2 at = o->GetComponent<engine::Widget>()->GetScreenCenter();
        e.GetInput().Queue({engine::InputSystem::Kind::Press, at});
        e.GetInput().Queue({engine::InputSystem::Kind::Release, at});
        Frame();
    }
    game::MenuPages& Pages() { return *Find("MenuPages")->GetComponent<game::MenuPages>(); }
    /// Where the strip stands: its content's x, in pages (page k centred at -k).
    float StripX() { return Find(kPages)->transform.localPosition.x / kPageWidth; }
    float PageScale(int page)
    {
        return Find(kPages)->transform.GetChild(static_cast<size_t>(page))->localScale.x;
    }
};

} // namespace menu_scene
