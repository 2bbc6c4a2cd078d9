/*
 * Steps an engine frame by frame and reads the shared Recorder journal to check the order of hooks
 * and what time scale, deactivation, destruction and scene loads do to objects and their pending
 * work. The fixture loads a scene and empties the journal, which is static and would otherwise
 * carry entries from one test to the next. Tests that care about later hooks clear it again after
 * their set-up. Frame lengths are chosen so that waits end clearly inside or outside the frames
 * run.
 */
#include "Recorder.h"
#include "engine/core/Scene.h"
#include <algorithm>
#include <gtest/gtest.h>

using testing_support::MakeRecorder;
using testing_support::Recorder;

namespace
{
struct FrameModelTest : ::testing::Test
{
    engine::Engine e{{}};
    FrameModelTest()
    {
        e.LoadScene("Test");
        Recorder::Journal().clear();
    }
    std::vector<std::string>& J() { return Recorder::Journal(); }
    bool Has(const std::string& s) { return std::find(J().begin(), J().end(), s) != J().end(); }
};
} // namespace

TEST_F(FrameModelTest, HooksRunInTheOrderOfTheFrame)
{
    Recorder* r = MakeRecorder(e, "a");
    // With no delay the call comes due in the very next frame, where it runs after the update and
    // before the late update. Create and enable are already in the journal, delivered by
    // MakeRecorder.
    r->Invoke("Ping", 0.0f);
    e.RunFrame(0.02f); // exactly one physics step
    std::vector<std::string> expected = {"a.create", "a.enable", "a.start", "a.fixed", "a.update", "a.ping", "a.late"};
    EXPECT_EQ(J(), expected);
}

TEST_F(FrameModelTest, TimeScaleZeroStopsPhysicsCallsAndWaits)
{
    Recorder* r = MakeRecorder(e, "a");
    e.RunFrame(0.02f);
    J().clear();
    e.GetClock().SetTimeScale(0.0f);
    r->Invoke("Ping", 0.5f);
    r->Waiter(0.5f);
    double before = e.GetClock().Time();
    // A hundred frames make about 1.67 s of real time, over three times the 0.5 s waits, so they
    // can stay unfinished only because scaled time stands still.
    for (int i = 0; i < 100; ++i)
        e.RunFrame(1.0f / 60.0f);
    EXPECT_EQ(e.GetClock().Time(), before);
    EXPECT_EQ(e.GetClock().DeltaTime(), 0.0f);
    EXPECT_FALSE(Has("a.fixed"));
    EXPECT_FALSE(Has("a.ping"));
    EXPECT_FALSE(Has("a.routine-end"));
    EXPECT_TRUE(Has("a.update")) << "per-frame steps go on";
    e.GetClock().SetTimeScale(1.0f);
    // 31 frames are about 0.517 s. Thirty would end right at 0.5 s, where rounding could decide
    // the outcome.
    for (int i = 0; i < 31; ++i)
        e.RunFrame(1.0f / 60.0f);
    EXPECT_TRUE(Has("a.ping"));
    EXPECT_TRUE(Has("a.routine-end"));
}

TEST_F(FrameModelTest, ScheduledCallsSurviveDeactivationRoutinesDoNot)
{
    engine::SceneObject* o = nullptr;
    Recorder* r = MakeRecorder(e, "a", &o);
    r->Invoke("Ping", 0.1f);
    r->Waiter(0.1f);
    o->SetActive(false);
    for (int i = 0; i < 20; ++i)
        e.RunFrame(1.0f / 60.0f);
    EXPECT_TRUE(Has("a.ping"));
    EXPECT_TRUE(Has("a.routine-begin"));
    EXPECT_FALSE(Has("a.routine-end"));
    // The routine is gone for good, not paused until the object is switched on again.
    EXPECT_EQ(e.GetScheduler().RunningRoutines(), 0u);
}

TEST_F(FrameModelTest, DestroyIsDeferredAndDropsCallsAndReferences)
{
    engine::SceneObject* o = nullptr;
    Recorder* r = MakeRecorder(e, "a", &o);
    // The references turn false once their targets are gone. The raw pointers o and r do not, so
    // they must not be used after the frame that carries out the destruction.
    engine::Ref<engine::SceneObject> ref = o;
    engine::Ref<Recorder> compRef = r;
    r->Invoke("Ping", 0.1f);
    e.GetScene().Destroy(o);
    EXPECT_TRUE(ref) << "destroy waits for the end of the frame";
    e.RunFrame(1.0f / 60.0f);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(compRef);
    EXPECT_TRUE(Has("a.disable"));
    EXPECT_TRUE(Has("a.destroy"));
    for (int i = 0; i < 20; ++i)
        e.RunFrame(1.0f / 60.0f);
    EXPECT_FALSE(Has("a.ping"));
    EXPECT_EQ(e.GetScheduler().PendingCalls(), 0u);
}

TEST_F(FrameModelTest, DeactivateAfterSwitchesOffOnTimeAndIsDroppedWithItsObject)
{
    engine::SceneObject *coin = nullptr, *gone = nullptr;
    MakeRecorder(e, "coin", &coin);
    MakeRecorder(e, "gone", &gone);
    e.GetScene().DeactivateAfter(coin, 0.1f);
    e.GetScene().DeactivateAfter(gone, 0.1f);
    e.GetScene().Destroy(gone);
    // Five frames are about 0.083 s, short of the 0.1 s delay; the two that follow bring it to
    // about 0.117 s. The sixth frame, which ends right on the limit, is not checked.
    for (int i = 0; i < 5; ++i)
        e.RunFrame(1.0f / 60.0f);
    EXPECT_TRUE(coin->IsActiveSelf()) << "not before its time";
    for (int i = 0; i < 2; ++i)
        e.RunFrame(1.0f / 60.0f);
    EXPECT_FALSE(coin->IsActiveSelf());
    EXPECT_EQ(e.GetScheduler().PendingCalls(), 0u) << "the destroyed object's switch-off is dropped";
}

TEST_F(FrameModelTest, DueCallsRunInDueTimeOrder)
{
    Recorder* a = MakeRecorder(e, "a");
    Recorder* b = MakeRecorder(e, "b");
    e.RunFrame(1.0f / 60.0f);
    J().clear();
    // a is scheduled first but due later, and both fall due inside the single 0.1 s frame. Running
    // them in scheduling order would give a.ping first.
    a->Invoke("Ping", 0.05f);
    b->Invoke("Ping", 0.01f);
    e.RunFrame(0.1f);
    std::vector<std::string> pings;
    std::copy_if(J().begin(), J().end(), std::back_inserter(pings), [](auto& s) { return s.ends_with("ping"); });
    EXPECT_EQ(pings, (std::vector<std::string>{"b.ping", "a.ping"}));
}

TEST_F(FrameModelTest, DeactivationReachesChildrenAndReactivationComesBack)
{
    engine::SceneObject* parent = nullptr;
    MakeRecorder(e, "p", &parent);
    engine::SceneObject* child = nullptr;
    MakeRecorder(e, "c", &child);
    child->transform.SetParent(&parent->transform);
    // Cleared after the parenting, so the c.disable found below can come only from switching the
    // parent off.
    J().clear();
    parent->SetActive(false);
    EXPECT_FALSE(child->IsActiveInHierarchy());
    EXPECT_TRUE(Has("c.disable"));
    J().clear();
    parent->SetActive(true);
    EXPECT_TRUE(Has("c.enable"));
    EXPECT_FALSE(Has("c.create")) << "creation runs once";
}

TEST_F(FrameModelTest, PersistentObjectsSurviveASceneLoad)
{
    engine::SceneObject* keep = nullptr;
    MakeRecorder(e, "keep", &keep);
    engine::SceneObject* gone = nullptr;
    MakeRecorder(e, "gone", &gone);
    engine::Ref<engine::SceneObject> keepRef = keep, goneRef = gone;
    e.DontDestroyOnLoad(keep);
    e.LoadScene("Other");
    EXPECT_EQ(e.GetScene().GetName(), "Other");
    EXPECT_TRUE(keepRef);
    // No frame has run since the load: an object that is not kept is already gone when LoadScene
    // returns.
    EXPECT_FALSE(goneRef);
    EXPECT_EQ(e.GetScene().Find("keep"), keep);
}
