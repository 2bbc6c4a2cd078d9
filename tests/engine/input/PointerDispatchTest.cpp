#include "../ui/UiFixture.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"

using engine::InputSystem;
using namespace testing_support;

namespace
{
/// A camera at the origin (72 px per unit) and a 2 x 2 static box "Crate" at the world origin,
/// which lies under canvas (0, 0); the crate's UiProbe notes its pointer hooks.
struct PointerDispatchTest : UiFixture
{
    PointerDispatchTest()
    {
        engine::SceneObject* cam = e.GetScene().CreateObject("Camera");
        cam->AddComponent<engine::Camera>("Camera");
        engine::SceneObject* crate = e.GetScene().CreateObject("Crate");
        crate->AddComponent<engine::BoxCollider2D>("BoxCollider2D")->size = {2.0f, 2.0f};
        crate->AddComponent<UiProbe>("UiProbe");
        engine::Scene::Activate({cam, crate});
    }
};
} // namespace

TEST_F(PointerDispatchTest, UiOverAColliderTakesThePress)
{
    AddButton("Ok", {0.0f, 0.0f}, {Bind("Ping")});
    Tap({0.0f, 0.0f});
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Ping"}));
}

TEST_F(PointerDispatchTest, APressOffTheUiGoesToTheColliderAndItsReleaseToo)
{
    AddButton("Ok", {400.0f, 0.0f}, {Bind("Ping")});
    Pointer({{InputSystem::Kind::Press, {60.0f, -60.0f}}}); // inside the crate's 144 px square
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Crate.down"}));
    Pointer({{InputSystem::Kind::Release, {400.0f, 0.0f}}}); // released over the button, off the crate
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Crate.down", "Crate.up"}));
    Tap({-200.0f, 0.0f}); // empty space
    EXPECT_EQ(Calls().size(), 2u);
}
