/*
 * Loads a game scene, taps its menu button and checks that the main menu is the scene running
 * afterwards.
 */
#include "MenuSceneFixture.h"

using namespace menu_scene;

TEST_F(MenuScene, TheMenuButtonsOfTheGamesPanelsLeadToTheMenu)
{
    for (const char* panel : {"Canvas/GameWinPanel", "Canvas/GameOverPanel", "Canvas/PausePanel"})
    {
        SCOPED_TRACE(panel);
        e.LoadScene("Main");
        Frame();
        // The pause panel is opened through its own button so that the time-scale check below
        // follows a real pause; the other two panels are simply switched on.
        if (std::string(panel) == "Canvas/PausePanel")
            Tap("Canvas/PauseButton");
        else
            Find(panel)->SetActive(true);
        ASSERT_TRUE(Shown(panel));
        Tap(std::string(panel) + "/MenuButton");
        Frame();
        EXPECT_EQ(e.GetScene().GetName(), "MainMenu");
        EXPECT_EQ(e.GetClock().TimeScale(), 1.0f) << "a paused game does not leave the menu frozen";
    }
}

TEST_F(MenuScene, TheSandboxsMenuButtonLeadsBackToTheMenu)
{
    e.LoadScene("Test");
    Frame();
    Tap("Canvas/MenuButton");
    Frame();
    EXPECT_EQ(e.GetScene().GetName(), "MainMenu");
}
