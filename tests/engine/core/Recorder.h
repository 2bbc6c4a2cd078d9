/*
 * Supplies the component and the helper with which tests observe the engine's hooks. MakeRecorder
 * registers the type, adds a Recorder to a new object, labels it and activates the object; from
 * then on each hook appends a line to one journal that the tests compare or search.
 */
#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeRegistry.h"
#include "engine/runtime/Engine.h"
#include <string>
#include <vector>

namespace testing_support
{

/// A behaviour that writes every hook it receives into a shared journal, named "<tag>.<hook>".
class Recorder : public engine::Behaviour
{
public:
    static std::vector<std::string>& Journal()
    {
        // Shared by every Recorder in the program, whichever engine or test made it, so a test
        // must clear it before relying on its contents.
        static std::vector<std::string> j;
        return j;
    }
    std::string label = "r";
    void Note(const std::string& hook) { Journal().push_back(label + "." + hook); }
    void OnCreate() override { Note("create"); }
    void OnEnable() override { Note("enable"); }
    void OnStart() override { Note("start"); }
    void OnFixedUpdate() override { Note("fixed"); }
    void OnUpdate() override { Note("update"); }
    void OnLateUpdate() override { Note("late"); }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }
    void Ping() { Note("ping"); }
    void Waiter(float seconds) { StartRoutine(Wait(seconds)); }
    engine::Routine Wait(float seconds)
    {
        // The two notes bracket the wait: a begin without an end means the routine is still
        // waiting or was dropped.
        Note("routine-begin");
        co_await engine::WaitSeconds{seconds};
        Note("routine-end");
    }
    static void Register()
    {
        // The operation name is the text that Invoke("Ping", ...) looks up, so the two must stay
        // the same.
        engine::TypeRegistry::Get().Register<Recorder>("Recorder").Op("Ping", &Recorder::Ping);
    }
};

/// Makes an active object with a Recorder labelled `label`, hooks delivered.
inline Recorder* MakeRecorder(engine::Engine& e, const std::string& label, engine::SceneObject** out = nullptr)
{
    Recorder::Register();
    engine::SceneObject* o = e.GetScene().CreateObject(label);
    auto* r = static_cast<Recorder*>(o->AddComponent(std::make_unique<Recorder>(), "Recorder"));
    // Must come before Activate, which delivers create and enable; otherwise these would be
    // written under the default label "r".
    r->label = label;
    engine::Scene::Activate({o});
    if (out)
        *out = o;
    return r;
}

} // namespace testing_support
