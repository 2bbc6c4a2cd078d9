// A frame's passes walk, for each per-frame hook, only the live components whose type overrides it
// (Component::FrameHook, FrameHooksOf): a type that overrides one must never be left out.
#include "engine/core/Behaviour.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeRegistry.h"
#include "engine/runtime/Engine.h"
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{
// One list shared by the hooks of every type below. It outlives the engine and each case, so the
// test clears it before the frame it measures.
std::vector<std::string>& Calls()
{
    static std::vector<std::string> calls;
    return calls;
}
struct NoHooks : engine::Behaviour
{
};
struct UpdateOnly : engine::Behaviour
{
    void OnUpdate() override { Calls().push_back("update"); }
};
struct FixedAndLate : engine::Component
{
    void OnFixedUpdate() override { Calls().push_back("fixed"); }
    void OnLateUpdate() override { Calls().push_back("late"); }
};
/// Overrides nothing itself: its base's hooks are its own.
struct Leaf : FixedAndLate
{
};
// Being a class, it has a private override, which the compile-time check cannot look at. The hook
// must then be counted as overridden, or the component would silently miss its updates.
class Hidden : public engine::Component
{
    void OnUpdate() override { Calls().push_back("hidden"); } // out of reach of the check
};
} // namespace

TEST(FrameHooksTest, ATypeIsListedForEveryHookItOrABaseOverrides)
{
    using C = engine::Component;
    static_assert(engine::FrameHooksOf<NoHooks>() == 0);
    static_assert(engine::FrameHooksOf<UpdateOnly>() == C::kUpdateHook);
    static_assert(engine::FrameHooksOf<FixedAndLate>() == (C::kFixedUpdateHook | C::kLateUpdateHook));
    static_assert(engine::FrameHooksOf<Leaf>() == (C::kFixedUpdateHook | C::kLateUpdateHook));
    // Tests the one bit instead of the whole mask: when a type cannot be inspected, having other
    // bits set as well does no harm here, but lacking this one would.
    static_assert(engine::FrameHooksOf<Hidden>() & C::kUpdateHook);

    engine::Engine e{{}};
    e.LoadScene("Test");
    engine::TypeRegistry::Get().Register<Leaf>("FrameHooksLeaf");
    struct Case
    {
        const char* what;
        std::function<engine::Component*(engine::SceneObject&)> add;
        std::vector<std::string> calls;
    };
    // The cases differ in how the component's type reaches the object: as a template argument,
    // through the registry's create function, or as a ready-made pointer under the name "U", which
    // this test never registers. Expected calls are in frame order, so "fixed" comes before
    // "late".
    const Case cases[] = {
        {"none", [](engine::SceneObject& o) { return o.AddComponent<NoHooks>(); }, {}},
        {"update", [](engine::SceneObject& o) { return o.AddComponent<UpdateOnly>(); }, {"update"}},
        {"inherited", [](engine::SceneObject& o) { return o.AddComponent<Leaf>(); }, {"fixed", "late"}},
        {"from the registry",
         [](engine::SceneObject& o)
         { return o.AddComponent(engine::TypeRegistry::Get().Find("FrameHooksLeaf")->create(), "FrameHooksLeaf"); },
         {"fixed", "late"}},
        {"out of reach", [](engine::SceneObject& o) { return o.AddComponent<Hidden>(); }, {"hidden"}},
        {"unknown type", [](engine::SceneObject& o) { return o.AddComponent(std::make_unique<UpdateOnly>(), "U"); },
         {"update"}},
    };
    for (const Case& c : cases)
    {
        // A fresh scene for each case, so that the component of the case before no longer adds its
        // calls.
        e.LoadScene("Test");
        engine::SceneObject* o = e.GetScene().CreateObject(c.what);
        c.add(*o);
        engine::Scene::Activate({o});
        e.RunFrame(0.02f); // starts, one physics step
        // Drops what the first frame wrote. The next 0.02 s frame again holds one physics step, so
        // "fixed" is expected once.
        Calls().clear();
        e.RunFrame(0.02f);
        EXPECT_EQ(Calls(), c.calls) << c.what;
    }
}
