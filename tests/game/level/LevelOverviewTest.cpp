// The opening look and the zoom over the level in the shipped game scene.
#include "../GameFixture.h"
#include "game/level/LevelOverview.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/prefs/PrefStore.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/EngineTypes.h"
#include "engine/ui/Widget.h"
#include "game/GameTypes.h"
#include "game/level/CameraZoom.h"
#include "game/level/GameManager.h"
#include "game/level/TutorialManager.h"
#include "engine/runtime/ContentInstall.h"
#include <gtest/gtest.h>

using Kind = engine::InputSystem::Kind;
using game::CameraZoom;
using game::LevelOverview;

namespace
{

constexpr float kBaseSize = 6.0f; // the scene's camera

struct OverviewScene : game_test::GameFixture
{
    engine::ContentLibrary& content = UseContent(TOPPLE_SOURCE_DIR "/content");

    OverviewScene()
    {
        LevelOverview::enabled = true;
    }
    ~OverviewScene() override
    {
        LevelOverview::enabled = false;
        engine::Screen::FitTo(engine::kScreenWidth, engine::kScreenHeight);
    }
    /// Main level `index` (from 0), through its first frame.
    void Open(int index, const char* chapter = "Jungle")
    {
        e.GetPrefs().SetString("CurrentActiveChapter", chapter);
        e.GetPrefs().SetInt(std::string(chapter) == "Jungle" ? "Level" : std::string(chapter) + "Level", index);
        e.LoadScene("Main");
        Frames(1);
    }
    void Frames(int n)
    {
        for (int i = 0; i < n; ++i)
            e.RunFrame(1.0f / 60.0f);
    }
    void Pointer(Kind kind, engine::Vec2 at, float zoom = 1.0f)
    {
        e.GetInput().Queue({kind, at, {}, zoom});
        Frames(1);
    }
    engine::SceneObject* Find(const std::string& path) { return e.GetScene().Find(path); }
    engine::Camera& Cam() { return *engine::Camera::Main(e.GetScene()); }
    CameraZoom& Zoom() { return *Find("CameraController")->GetComponent<CameraZoom>(); }
    game::GameManager& Gm() { return *Find("GameManager")->GetComponent<game::GameManager>(); }
    engine::Rigidbody2D& Ball() { return *Gm().balls[0].Get()->GetComponent<engine::Rigidbody2D>(); }
    /// Whether every bottle of the level stands wholly on the screen as the camera shows it now.
    bool AllBottlesShown()
    {
        engine::View v = Cam().GetView();
        game::WorldBox screen = game::VisibleBox({v.cameraCenter, v.orthographicSize}, engine::Screen::Size());
        return !e.GetScene().FindAllWithTag("Bottle").empty() && screen.Holds(game::BottleBox(e.GetScene(), 0.0f));
    }
    bool AtTheSling()
    {
        return Cam().orthographicSize == kBaseSize && Cam().lookOffset == engine::Vec2{} &&
               Cam().GetTransform().GetPosition().x == 1.0f;
    }
};

} // namespace

TEST_F(OverviewScene, EveryShippedLevelFitsInTheWholeLevelViewOnEveryScreenShape)
{
    // Each level object of each chapter switched on in turn in one loaded scene.
    Open(0);
    game::GameManager& gm = Gm();
    std::vector<game::GameManager::ObjectRef>* chapters[] = {&gm.levels, &gm.Breakablelevels, &gm.Chrismaslevels};
    for (auto* chapter : {gm.chapter1.Get(), gm.chapter2.Get(), gm.chapter3.Get()})
        chapter->SetActive(true);
    const engine::Vec2 shapes[] = {{1280, 720}, {2340, 1080}, {1024, 768}};
    for (const engine::Vec2 shape : shapes)
    {
        engine::Screen::FitTo(shape.x, shape.y);
        int hidden = 0;
        for (auto* list : chapters)
            for (auto& level : *list)
            {
                SCOPED_TRACE(level.Get()->GetPath() + " at " + std::to_string(int(shape.x)));
                for (auto* l : chapters)
                    for (auto& other : *l)
                        other.Get()->SetActive(other.Get() == level.Get());
                game::WorldBox bottles = game::BottleBox(e.GetScene(), 0.0f);
                ASSERT_FALSE(bottles.empty);
                game::ViewPlace whole = Zoom().WholeLevel();
                EXPECT_TRUE(game::VisibleBox(whole, engine::Screen::Size()).Holds(bottles));
                EXPECT_LE(whole.size, Zoom().maxSize);
                hidden += Zoom().HasMoreToShow();
            }
        // Main level 2 and most others hide a bottle at 16:9; the look has work to do.
        if (shape.x == 1280)
        {
            EXPECT_GT(hidden, 60);
        }
    }
}

TEST_F(OverviewScene, MainLevelTwoOpensWithEveryBottleInViewThenTheSling)
{
    Open(1);
    ASSERT_FALSE(AllBottlesShown()); // two of three at the sling's view
    EXPECT_TRUE(LevelOverview::IsLooking());
    EXPECT_TRUE(Find("Canvas/OverviewSkip")->IsActiveInHierarchy());
    Frames(80); // out (0.9 s), into the hold
    EXPECT_TRUE(AllBottlesShown());
    EXPECT_FALSE(Find("Canvas/TutorialHand")->IsActiveInHierarchy());
    Frames(120); // the rest of the hold and the glide back
    EXPECT_FALSE(LevelOverview::IsLooking());
    EXPECT_FALSE(Find("Canvas/OverviewSkip")->IsActiveInHierarchy());
    EXPECT_TRUE(AtTheSling());
}

TEST_F(OverviewScene, TheFirstTouchSkipsTheLookAndStartsNoPull)
{
    Open(1);
    Frames(60);
    engine::Vec2 rest = Ball().GetPosition();
    Pointer(Kind::Press, {200.0f, 500.0f});
    EXPECT_FALSE(LevelOverview::IsLooking());
    Pointer(Kind::Move, {100.0f, 560.0f});
    Frames(3);
    Pointer(Kind::Release, {100.0f, 560.0f});
    Frames(30);
    // No aim, no throw: the ball still waits where it rested, the touch control never heard of it.
    EXPECT_EQ(Gm().touchController, -1);
    EXPECT_TRUE(Ball().IsKinematic());
    EXPECT_EQ(Ball().GetPosition(), rest);
    EXPECT_FALSE(game::TutorialManager::touched);
    EXPECT_TRUE(AtTheSling());
    // The next press aims.
    Pointer(Kind::Press, {200.0f, 500.0f});
    EXPECT_EQ(Gm().touchController, 1);
}

TEST_F(OverviewScene, ALevelWithEveryBottleInViewOpensAtTheSling)
{
    Open(0);
    EXPECT_TRUE(AllBottlesShown());
    EXPECT_FALSE(LevelOverview::IsLooking());
    EXPECT_FALSE(Find("Canvas/OverviewSkip")->IsActiveInHierarchy());
    EXPECT_TRUE(Find("Canvas/TutorialHand")->IsActiveInHierarchy()); // level 1's hand, at once
}

TEST_F(OverviewScene, PinchOrWheelZoomsBetweenTheSlingAndTheWholeLevel)
{
    LevelOverview::enabled = false;
    Open(1);
    const float whole = Zoom().WholeLevel().size;
    ASSERT_GT(whole, kBaseSize + 0.5f);
    struct Step
    {
        float factor;
        float size; ///< the camera's orthographic size after it
    };
    ASSERT_GT(whole, 6.8f);
    const Step steps[] = {
        {1.0f, kBaseSize},          // nothing asked
        {1.15f, kBaseSize},         // in at the sling: as close as it goes
        {kBaseSize / 6.5f, 6.5f},   // out a little
        {6.5f / 6.8f, 6.8f},        // and a little more
        {0.25f, whole},             // far out: held at the whole level
        {whole / 6.4f, 6.4f},       // back in part of the way
        {4.0f, kBaseSize},          // far in: back at the sling, no closer
    };
    for (const Step& s : steps)
    {
        SCOPED_TRACE(s.factor);
        Pointer(Kind::Zoom, {}, s.factor);
        EXPECT_NEAR(Cam().orthographicSize, s.size, 1e-3f);
    }
    Pointer(Kind::Zoom, {}, 0.1f);
    EXPECT_TRUE(AllBottlesShown());
}

TEST_F(OverviewScene, AnAimAtAZoomLandsUnderTheFingerAndTheFlightIsFollowedUnzoomed)
{
    LevelOverview::enabled = false;
    Open(1);
    Pointer(Kind::Zoom, {}, 0.1f); // the whole level
    ASSERT_GT(Cam().orthographicSize, kBaseSize);
    const engine::Vec2 wholeLevel = Cam().GetView().cameraCenter;
    Pointer(Kind::Press, {640.0f, 360.0f});
    // A point behind and below the anchor, inside the stretch circle, where it is drawn now; the
    // ball there stands inside the follow's window, so the follow moves the camera's object.
    engine::Vec3 anchor = Find("SlingShot")->transform.GetPosition();
    engine::Vec2 finger = Cam().WorldToScreen(anchor + engine::Vec3{-0.5f, -1.2f, 0.0f});
    Pointer(Kind::Move, finger);
    Frames(30);
    EXPECT_LT(Cam().GetTransform().GetPosition().x, 0.9f) << "the follow moved the camera's object";
    EXPECT_NEAR(Cam().GetView().cameraCenter.x, wholeLevel.x, 1e-4f) << "the whole level stays where it was";
    EXPECT_TRUE(AllBottlesShown());
    engine::Vec2 drawn = Cam().WorldToScreen({Ball().GetPosition().x, Ball().GetPosition().y, 0.0f});
    EXPECT_NEAR(drawn.x, finger.x, 0.05f);
    EXPECT_NEAR(drawn.y, finger.y, 0.05f);
    EXPECT_GT(Cam().orthographicSize, kBaseSize); // still zoomed while aimed
    Pointer(Kind::Release, finger);
    Frames(40); // the throw and the glide back in
    EXPECT_FALSE(Ball().IsKinematic());
    EXPECT_EQ(Cam().orthographicSize, kBaseSize);
    EXPECT_EQ(Cam().lookOffset, engine::Vec2{});
    // In flight the wheel does nothing.
    Pointer(Kind::Zoom, {}, 0.1f);
    EXPECT_EQ(Cam().orthographicSize, kBaseSize);
}

TEST_F(OverviewScene, TheTutorialHandWaitsForTheLookAndCountsItsThreeSecondsFromTheEnd)
{
    Open(4); // main level 5 hides bottles too; its hand comes 3 s after an untouched start
    ASSERT_TRUE(LevelOverview::IsLooking());
    auto hand = [&] { return Find("Canvas/TutorialHand")->IsActiveInHierarchy(); };
    int frame = 1;
    while (LevelOverview::IsLooking() && frame < 600)
        Frames(1), ++frame;
    EXPECT_GT(frame, 140) << "the look runs its course: out in 0.9 s, held 1.6 s (then it glides back)";
    EXPECT_FALSE(hand());
    Frames(170);
    EXPECT_FALSE(hand()) << "not yet 3 s after the look";
    Frames(20);
    EXPECT_TRUE(hand());
}
