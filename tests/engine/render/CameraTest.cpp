/*
 * Checks how world positions and pixels of a 1280 by 720 screen map onto each other, first with a
 * bare View and then through Camera components. The camera tests load a scene, attach cameras to
 * objects and activate those objects before asking for the main one. Half the screen's height is
 * `orthographicSize` world units, and world y goes up while screen y goes down. The last test
 * keeps apart the view that the pointer uses and the view that is drawn.
 */
#include "engine/render/Camera.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/runtime/Engine.h"
#include <gtest/gtest.h>

using namespace engine;

TEST(ViewTest, WorldAndScreenRoundTrip)
{
    View v{{3.0f, -2.0f}, 2.5f};
    for (Vec2 w : {Vec2{3.0f, -2.0f}, Vec2{-7.5f, 4.25f}, Vec2{10.0f, 0.0f}})
    {
        Vec2 back = v.ScreenToWorld(v.WorldToScreen(w));
        EXPECT_NEAR(back.x, w.x, 1e-4f);
        EXPECT_NEAR(back.y, w.y, 1e-4f);
    }
    // The camera centre is the screen centre; world up is screen up.
    EXPECT_EQ(v.WorldToScreen({3.0f, -2.0f}), (Vec2{640.0f, 360.0f}));
    // A size of 2.5 means 5 units over 720 px, or 144 px per unit. The point is 2.5 units above
    // the centre, so it lands 360 px higher, on the top edge.
    EXPECT_EQ(v.WorldToScreen({3.0f, 0.5f}), (Vec2{640.0f, 0.0f}));
}

TEST(CameraTest, MainCameraMapsThePointerWithItsPositionAndSize)
{
    Engine e{{}};
    e.LoadScene("Test");
    EXPECT_EQ(Camera::Main(e.GetScene()), nullptr);
    // Made before the active camera, so that taking the first one found would give the wrong
    // answer.
    SceneObject* inactive = e.GetScene().CreateObject("Off");
    inactive->AddComponent<Camera>("Camera");
    inactive->SetActive(false);
    SceneObject* o = e.GetScene().CreateObject("Main Camera");
    auto* cam = o->AddComponent<Camera>("Camera");
    cam->orthographicSize = 4.0f;
    o->transform.localPosition = {10.0f, 1.0f, -10.0f};
    Scene::Activate({inactive, o});
    ASSERT_EQ(Camera::Main(e.GetScene()), cam);

    // 720 px over 8 world units: 90 px per unit.
    Vec3 w = cam->ScreenToWorld({640.0f + 90.0f, 360.0f + 180.0f});
    // x is 10 + 90 / 90 = 11. y is 1 - 180 / 90 = -1, because a pixel further down is lower in the
    // world.
    EXPECT_NEAR(w.x, 11.0f, 1e-4f);
    EXPECT_NEAR(w.y, -1.0f, 1e-4f);
    // The result lies on the world plane z = 0, not at the camera's own depth of -10.
    EXPECT_EQ(w.z, 0.0f);
    // Two units left of and two above the camera at (10, 1), so 180 px left and 180 px up from the
    // centre.
    Vec2 s = cam->WorldToScreen({8.0f, 3.0f, 0.0f});
    EXPECT_NEAR(s.x, 640.0f - 180.0f, 1e-3f);
    EXPECT_NEAR(s.y, 360.0f - 180.0f, 1e-3f);
}

TEST(CameraTest, TheLookMovesViewAndPointerTheShakeOnlyTheDrawing)
{
    Engine e{{}};
    e.LoadScene("Test");
    SceneObject* o = e.GetScene().CreateObject("Main Camera");
    auto* cam = o->AddComponent<Camera>("Camera");
    cam->orthographicSize = 4.0f;
    Scene::Activate({o});
    cam->lookOffset = {3.0f, -1.0f};
    // The drawn centre adds both offsets: 3 + 0.25 = 3.25 and -1 + 0.5 = -0.5. If the shake
    // reached ScreenToWorld too, the point under a still pointer would jump about.
    cam->shakeOffset = {0.25f, 0.5f};
    // The look: the screen's centre is over (3, -1), for the pointer and the drawing alike.
    EXPECT_EQ(cam->GetView().cameraCenter, (Vec2{3.0f, -1.0f}));
    Vec3 under = cam->ScreenToWorld({640.0f, 360.0f});
    EXPECT_EQ(under.x, 3.0f);
    EXPECT_EQ(under.y, -1.0f);
    // The shake: only the picture moves.
    EXPECT_EQ(cam->GetDrawView().cameraCenter, (Vec2{3.25f, -0.5f}));
    EXPECT_EQ(cam->GetDrawView().orthographicSize, 4.0f);
}
