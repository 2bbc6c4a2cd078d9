/*
 * Checks that a notice shows its object for a set time and then hides it, counting real time in
 * frames of 0.1 s.
 */
#include "engine/ui/Notice.h"
#include "UiFixture.h"
#include "engine/core/Scene.h"

using namespace testing_support;

namespace
{
/// A hidden notice of 1 s on the canvas.
struct NoticeTest : UiFixture
{
    engine::SceneObject* shown = nullptr;
    engine::Notice* notice = nullptr;
    NoticeTest()
    {
        shown = e.GetScene().CreateObject("Short", canvas);
        notice = shown->AddComponent<engine::Notice>("Notice");
        notice->seconds = 1.0f;
        shown->SetActive(false);
    }
    void Frames(int n)
    {
        for (int i = 0; i < n; ++i)
            e.RunFrame(0.1f);
    }
};
} // namespace

TEST_F(NoticeTest, ShowsForItsSecondsOfRealTimeEvenWithTheGameStopped)
{
    e.GetClock().SetTimeScale(0.0f);
    notice->Show();
    // Nine frames make 0.9 s, short of the 1 s, and two more make 1.1 s. Neither check falls on
    // the limit itself, where rounding could decide it.
    Frames(9);
    EXPECT_TRUE(shown->IsActiveSelf());
    Frames(2);
    EXPECT_FALSE(shown->IsActiveSelf());
    EXPECT_EQ(notice->Remaining(), 0.0f);
}

TEST_F(NoticeTest, ShowingItAgainStartsTheTimeAfresh)
{
    notice->Show();
    Frames(7);
    notice->Show();
    Frames(7);
    EXPECT_TRUE(shown->IsActiveSelf()) << "1.4 s after the first show, 0.7 s after the second";
    // Brings the time since the second show to 1.1 s.
    Frames(4);
    EXPECT_FALSE(shown->IsActiveSelf());
    notice->Show();
    notice->Hide();
    EXPECT_FALSE(shown->IsActiveSelf());
}
