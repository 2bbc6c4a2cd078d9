// The frame's passes walk only the live components (LiveComponents), kept up to date as things
// change. These cases hold it to what a walk over every component, taken at the start of each
// pass, gave: a change made by a hook during a pass acts within that same pass exactly as then.
#include "Recorder.h"
#include "engine/core/Scene.h"
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

using testing_support::MakeRecorder;
using testing_support::Recorder;

namespace
{
/// A Recorder that also does something in its per-frame step (once, when `act` is set).
class Actor : public Recorder
{
public:
    std::function<void()> act;
    void OnUpdate() override
    {
        Recorder::OnUpdate();
        if (auto a = std::exchange(act, nullptr))
            a();
    }
};

struct LiveComponentsTest : ::testing::Test
{
    engine::Engine e{{}};
    LiveComponentsTest()
    {
        e.LoadScene("Test");
        e.GetClock().SetTimeScale(0.0f); // no physics steps: start, update and late only
    }
    std::vector<std::string>& J() { return Recorder::Journal(); }
    /// The hooks of one frame (its first frame for anything new), journal cleared before.
    std::vector<std::string> Frame()
    {
        J().clear();
        e.RunFrame(1.0f / 60.0f);
        return J();
    }
    Actor* MakeActor(const std::string& label, engine::SceneObject** out = nullptr)
    {
        Recorder::Register();
        engine::SceneObject* o = e.GetScene().CreateObject(label);
        auto* a = static_cast<Actor*>(o->AddComponent(std::make_unique<Actor>(), "Recorder"));
        a->label = label;
        engine::Scene::Activate({o});
        if (out)
            *out = o;
        return a;
    }
    std::vector<std::string> Updates(const std::vector<std::string>& hooks)
    {
        std::vector<std::string> out;
        std::copy_if(hooks.begin(), hooks.end(), std::back_inserter(out),
                     [](const std::string& h) { return h.ends_with(".update"); });
        return out;
    }
};
} // namespace

TEST_F(LiveComponentsTest, ASwitchDuringAPassActsOnWhatComesLaterInThatPass)
{
    // a acts on b (after it) and on z (before it): b follows at once, z from the next frame.
    struct Case
    {
        const char* what;
        std::function<void(Recorder& before, engine::SceneObject& beforeObject, Recorder& after,
                           engine::SceneObject& afterObject)>
            setUp, act;
        std::vector<std::string> updates, next;
    };
    std::vector<Case> cases = {
        {"enable",
         [](Recorder& z, auto&, Recorder& b, auto&) { z.SetEnabled(false); b.SetEnabled(false); },
         [](Recorder& z, auto&, Recorder& b, auto&) { z.SetEnabled(true); b.SetEnabled(true); },
         {"a.update", "b.update"}, {"z.update", "a.update", "b.update"}},
        {"switch on",
         [](auto&, engine::SceneObject& z, auto&, engine::SceneObject& b) { z.SetActive(false); b.SetActive(false); },
         [](auto&, engine::SceneObject& z, auto&, engine::SceneObject& b) { z.SetActive(true); b.SetActive(true); },
         {"a.update", "b.update"}, {"z.update", "a.update", "b.update"}},
        {"disable", [](auto&...) {},
         [](Recorder& z, auto&, Recorder& b, auto&) { z.SetEnabled(false); b.SetEnabled(false); },
         {"z.update", "a.update"}, {"a.update"}},
        {"switch off", [](auto&...) {},
         [](auto&, engine::SceneObject& z, auto&, engine::SceneObject& b) { z.SetActive(false); b.SetActive(false); },
         {"z.update", "a.update"}, {"a.update"}},
        {"destroy the component", [](auto&...) {},
         [](Recorder& z, engine::SceneObject& zo, Recorder& b, engine::SceneObject& bo)
         { zo.DestroyComponent(&z); bo.DestroyComponent(&b); },
         {"z.update", "a.update"}, {"a.update"}},
        // An object asked to be destroyed stays in play until the end of the frame.
        {"destroy the object", [](auto&...) {},
         [](auto&, engine::SceneObject& z, auto&, engine::SceneObject& b)
         { z.GetScene()->Destroy(&z); b.GetScene()->Destroy(&b); },
         {"z.update", "a.update", "b.update"}, {"a.update"}},
    };
    for (const Case& c : cases)
    {
        e.LoadScene("Test");
        engine::SceneObject *zo = nullptr, *bo = nullptr;
        Recorder* z = MakeRecorder(e, "z", &zo);
        Actor* a = MakeActor("a");
        Recorder* b = MakeRecorder(e, "b", &bo);
        Frame(); // everything started
        c.setUp(*z, *zo, *b, *bo);
        Frame();
        a->act = [&] { c.act(*z, *zo, *b, *bo); };
        EXPECT_EQ(Updates(Frame()), c.updates) << c.what;
        EXPECT_EQ(Updates(Frame()), c.next) << c.what;
    }
}

TEST_F(LiveComponentsTest, WhatIsAddedDuringAPassWaitsForTheNextPass)
{
    engine::SceneObject* ao = nullptr;
    Actor* a = MakeActor("a", &ao);
    Frame();
    // A new object and a component added to an existing earlier object.
    a->act = [&]
    {
        auto* fresh = static_cast<Recorder*>(
            e.GetScene().CreateObject("n")->AddComponent(std::make_unique<Recorder>(), "Recorder"));
        fresh->label = "n";
        auto* extra = static_cast<Recorder*>(ao->AddComponent(std::make_unique<Recorder>(), "Recorder"));
        extra->label = "x";
    };
    EXPECT_EQ(Frame(), (std::vector<std::string>{"a.update", "a.late"}));
    // Next frame they start, and a's extra component runs before the later object's.
    EXPECT_EQ(Frame(), (std::vector<std::string>{"x.start", "n.start", "a.update", "x.update", "n.update",
                                                 "a.late", "x.late", "n.late"}));
}

TEST_F(LiveComponentsTest, AChildMovedUnderAnInactiveParentStopsWithoutHooks)
{
    engine::SceneObject *parent = nullptr, *child = nullptr;
    MakeRecorder(e, "p", &parent);
    MakeRecorder(e, "c", &child);
    Frame();
    parent->SetActive(false);
    J().clear();
    child->transform.SetParent(&parent->transform);
    EXPECT_TRUE(J().empty()) << "reparenting delivers no hooks";
    EXPECT_FALSE(child->IsActiveInHierarchy());
    EXPECT_TRUE(Updates(Frame()).empty());
    child->transform.SetParent(nullptr);
    EXPECT_TRUE(child->IsActiveInHierarchy());
    EXPECT_EQ(Updates(Frame()), (std::vector<std::string>{"c.update"}));
    // Under an inactive grandparent through an active parent.
    engine::SceneObject* grandchild = nullptr;
    MakeRecorder(e, "g", &grandchild);
    grandchild->transform.SetParent(&child->transform);
    child->transform.SetParent(&parent->transform);
    EXPECT_FALSE(grandchild->IsActiveInHierarchy());
    EXPECT_TRUE(Updates(Frame()).empty());
    parent->SetActive(true);
    EXPECT_EQ(Updates(Frame()), (std::vector<std::string>{"p.update", "c.update", "g.update"}));
}

TEST_F(LiveComponentsTest, PersistentObjectsRunBeforeTheNewScenesAndTheOldOnesStop)
{
    engine::SceneObject *keep = nullptr, *keptChild = nullptr;
    MakeRecorder(e, "old");
    MakeRecorder(e, "keep", &keep);
    MakeRecorder(e, "kc", &keptChild);
    keptChild->transform.SetParent(&keep->transform);
    e.DontDestroyOnLoad(keep);
    Frame();
    e.LoadScene("Other");
    MakeRecorder(e, "new");
    EXPECT_EQ(Updates(Frame()), (std::vector<std::string>{"keep.update", "kc.update", "new.update"}));
    // Across a second load too, still switched by their flags.
    keptChild->SetActive(false);
    e.LoadScene("Third");
    EXPECT_EQ(Updates(Frame()), (std::vector<std::string>{"keep.update"}));
    keptChild->SetActive(true);
    EXPECT_EQ(Updates(Frame()), (std::vector<std::string>{"keep.update", "kc.update"}));
}

TEST_F(LiveComponentsTest, AComponentAddedDuringStartUpStepsBeforeItStarts)
{
    // As before: the first start pass does not see it, the physics steps that follow do.
    Actor* a = MakeActor("a");
    struct Starter : Recorder
    {
        std::function<void()> onStart;
        void OnStart() override
        {
            Recorder::OnStart();
            onStart();
        }
    };
    auto* s = static_cast<Starter*>(e.GetScene().CreateObject("s")->AddComponent(std::make_unique<Starter>(), "Recorder"));
    s->label = "s";
    s->onStart = [&]
    {
        auto* n = static_cast<Recorder*>(e.GetScene().CreateObject("n")->AddComponent(std::make_unique<Recorder>(), "Recorder"));
        n->label = "n";
    };
    (void)a;
    e.GetClock().SetTimeScale(1.0f);
    J().clear();
    e.RunFrame(0.02f);
    EXPECT_EQ(J(), (std::vector<std::string>{"a.start", "s.start", "a.fixed", "s.fixed", "n.fixed", "n.start",
                                            "a.update", "s.update", "n.update", "a.late", "s.late", "n.late"}));
}

TEST_F(LiveComponentsTest, ASwitchDuringAStartPassActsOnWhatComesLaterInThatPass)
{
    // a's start switches z (before it) and b (after it): b follows in the same pass, z in the
    // frame's second start pass, after the physics step; switched off, neither starts.
    struct Starter : Recorder
    {
        std::function<void()> onStart;
        void OnStart() override
        {
            Recorder::OnStart();
            if (auto s = std::exchange(onStart, nullptr))
                s();
        }
    };
    struct Case
    {
        const char* what;
        bool startOff;
        std::vector<std::string> hooks;
    };
    const Case cases[] = {
        {"enable", true, {"a.start", "b.start", "z.fixed", "a.fixed", "b.fixed", "z.start"}},
        {"disable", false, {"z.start", "a.start", "a.fixed"}},
    };
    for (const Case& c : cases)
    {
        e.LoadScene("Test");
        Recorder* z = MakeRecorder(e, "z");
        engine::SceneObject* ao = e.GetScene().CreateObject("a");
        auto* a = static_cast<Starter*>(ao->AddComponent(std::make_unique<Starter>(), "Recorder"));
        a->label = "a";
        engine::Scene::Activate({ao});
        Recorder* b = MakeRecorder(e, "b");
        z->SetEnabled(!c.startOff);
        b->SetEnabled(!c.startOff);
        a->onStart = [&] { z->SetEnabled(c.startOff); b->SetEnabled(c.startOff); };
        e.GetClock().SetTimeScale(1.0f);
        J().clear();
        e.RunFrame(0.02f);
        std::vector<std::string> hooks;
        std::copy_if(J().begin(), J().end(), std::back_inserter(hooks),
                     [](const std::string& h) { return h.ends_with(".start") || h.ends_with(".fixed"); });
        EXPECT_EQ(hooks, c.hooks) << c.what;
    }
}
