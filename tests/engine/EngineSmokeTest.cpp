/*
 * Loads a scene, runs one frame and checks its name.
 */
#include "engine/runtime/Engine.h"
#include <gtest/gtest.h>

TEST(EngineSmoke, RunsEmptyScene)
{
    engine::Engine e({});
    e.LoadScene("Empty");
    e.RunFrame(1.0f / 60.0f);
    EXPECT_EQ(e.GetScene().GetName(), "Empty");
}
