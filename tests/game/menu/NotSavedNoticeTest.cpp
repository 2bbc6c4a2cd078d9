// A store that cannot save (opened read-only) still shows the progress; the menu tells the player
// that nothing new will be kept.
#include "../GameEngine.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/Log.h"
#include "engine/prefs/MemoryPrefStore.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/EngineTypes.h"
#include "game/GameTypes.h"
#include "game/menu/MenuPages.h"
#include "engine/runtime/ContentInstall.h"
#include <gtest/gtest.h>

TEST(NotSavedNotice, ShownAWhileOnlyWhenTheStoreCannotSave)
{
    engine::RegisterEngineTypes();
    game::RegisterGameTypes();
    engine::Log::SetQuiet(true);
    // Each pass builds a new engine, first on a store that saves and then on one that does not, so
    // the notice is checked both ways.
    for (bool saves : {true, false})
    {
        engine::ContentLibrary content{TOPPLE_SOURCE_DIR "/content"};
        engine::EngineServices services;
        services.prefs = std::make_unique<engine::MemoryPrefStore>(saves);
        game_test::GameEngine e{std::move(services)};
        engine::InstallContent(content, e);
        // The record of visits is static and outlives the engine, so without this the second pass
        // would not count as a first visit.
        game::MenuPages::ForgetVisits();
        e.LoadScene("MainMenu");
        e.RunFrame(1.0f / 60.0f);
        engine::SceneObject* notice = e.GetScene().Find("Canvas/Hud/NotSaved");
        ASSERT_NE(notice, nullptr);
        EXPECT_EQ(notice->IsActiveInHierarchy(), !saves) << "saves " << saves;
        // 485 frames are a little over 8 s. In the saving pass this also shows that the notice is
        // not up at the end.
        for (int i = 0; i < 8 * 60 + 5; ++i)
            e.RunFrame(1.0f / 60.0f);
        EXPECT_FALSE(notice->IsActiveInHierarchy()) << "it goes after a while";
    }
}
