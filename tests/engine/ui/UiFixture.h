#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Binding.h"
#include "engine/core/Scene.h"
#include "engine/core/Trace.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/InputSystem.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiTypes.h"
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace testing_support
{

/// A behaviour that writes the operations and pointer hooks it gets into a shared journal.
class UiProbe : public engine::Behaviour
{
public:
    static std::vector<std::string>& Calls()
    {
        static std::vector<std::string> calls;
        return calls;
    }
    void Hit(int v) { Note("Hit " + std::to_string(v)); }
    void Amount(float v)
    {
        std::ostringstream s;
        s << "Amount " << v;
        Note(s.str());
    }
    void Say(std::string s) { Note("Say " + s); }
    void Ping() { Note("Ping"); }
    void OnPointerDown() override { Note(GetSceneObject()->name + ".down"); }
    void OnPointerUp() override { Note(GetSceneObject()->name + ".up"); }
    static void Register()
    {
        engine::TypeRegistry::Get()
            .Register<UiProbe>("UiProbe")
            .Op("Hit", &UiProbe::Hit)
            .Op("Amount", &UiProbe::Amount)
            .Op("Say", &UiProbe::Say)
            .Op("Ping", &UiProbe::Ping);
    }

private:
    static void Note(std::string s) { Calls().push_back(std::move(s)); }
};

/// An engine with a scene holding a Canvas ("Canvas") and an object with a UiProbe ("Probe").
/// Positions are canvas pixels: (0, 0) is the screen centre, which is (640, 360) on the screen.
struct UiFixture : ::testing::Test
{
    engine::Engine e{{}};
    engine::SceneObject* canvas = nullptr;
    engine::SceneObject* probe = nullptr;

    UiFixture()
    {
        e.LoadScene("Test");
        engine::RegisterUiTypes();
        UiProbe::Register();
        UiProbe::Calls().clear();
        canvas = e.GetScene().CreateObject("Canvas");
        canvas->AddComponent<engine::Canvas>("Canvas");
        probe = e.GetScene().CreateObject("Probe");
        probe->AddComponent<UiProbe>("UiProbe");
        engine::Scene::Activate({canvas, probe});
    }
    ~UiFixture() override { engine::Trace::Get().Close(); }

    std::vector<std::string>& Calls() { return UiProbe::Calls(); }

    /// A binding to the probe's operation with an argument (none by default).
    engine::Binding Bind(const std::string& op, engine::OpArg arg = {})
    {
        engine::Binding b;
        b.targetPath = "Probe";
        b.component = "UiProbe";
        b.op = op;
        b.arg = arg;
        b.target = probe;
        return b;
    }

    /// An active widget of type T (registered as `type`) on a new object at a canvas position.
    template <class T>
    T* AddWidget(const std::string& type, const std::string& name, engine::Vec2 at, engine::Vec2 size,
                 engine::SceneObject* parent = nullptr)
    {
        engine::SceneObject* o = e.GetScene().CreateObject(name, parent ? parent : canvas);
        o->transform.SetPosition({at.x, at.y, 0.0f});
        T* w = o->AddComponent<T>(type);
        w->size = size;
        engine::Scene::Activate({o});
        return w;
    }
    engine::Button* AddButton(const std::string& name, engine::Vec2 at, std::vector<engine::Binding> onClick,
                              engine::SceneObject* parent = nullptr)
    {
        auto* b = AddWidget<engine::Button>("Button", name, at, {200.0f, 100.0f}, parent);
        b->onClick = std::move(onClick);
        return b;
    }

    /// Queues pointer events at canvas positions and runs one frame.
    void Pointer(std::vector<std::pair<engine::InputSystem::Kind, engine::Vec2>> events)
    {
        for (auto& [kind, at] : events)
            e.GetInput().Queue({kind, engine::Canvas::CanvasToScreen(at)});
        e.RunFrame(1.0f / 60.0f);
    }
    void Tap(engine::Vec2 at)
    {
        Pointer({{engine::InputSystem::Kind::Press, at}, {engine::InputSystem::Kind::Release, at}});
    }

    /// Starts writing the trace to a file of the test's own.
    std::string OpenTrace(const std::string& name)
    {
        std::string path = ::testing::TempDir() + name + ".jsonl";
        EXPECT_TRUE(engine::Trace::Get().Open(path));
        return path;
    }
    /// The events of one kind in a trace file.
    static std::vector<nlohmann::json> TraceEvents(const std::string& path, const std::string& kind)
    {
        engine::Trace::Get().Close();
        std::vector<nlohmann::json> out;
        std::ifstream in(path);
        for (std::string line; std::getline(in, line);)
            if (auto j = nlohmann::json::parse(line); j["ev"] == kind)
                out.push_back(j);
        return out;
    }
};

/// An argument of a binding.
inline engine::OpArg IntArg(int v)
{
    engine::OpArg a;
    a.kind = engine::OpArg::Kind::Int, a.i = v;
    return a;
}
inline engine::OpArg FloatArg(float v)
{
    engine::OpArg a;
    a.kind = engine::OpArg::Kind::Float, a.f = v;
    return a;
}
inline engine::OpArg StringArg(std::string v)
{
    engine::OpArg a;
    a.kind = engine::OpArg::Kind::String, a.s = std::move(v);
    return a;
}

} // namespace testing_support
