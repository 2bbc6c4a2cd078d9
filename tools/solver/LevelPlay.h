#pragma once
#include "app/Script.h"
#include "engine/content/ContentLoader.h"
#include "game/progress/StoreBinding.h"
#include "engine/core/Math.h"
#include "engine/runtime/Engine.h"
#include "tools/solver/Chapter.h"
#include <memory>
#include <string>
#include <vector>

namespace game
{
class GameManager;
}

namespace solver
{

/// What a level looks like between two frames, as the search weighs it.
struct LevelState
{
    int bottlesLeft = 0;     ///< active objects tagged "Bottle"
    int mechanismsLeft = 0;  ///< obstacles, TNT and red buttons still there, chain links still hinged
    float heightSum = 0.0f;  ///< the bottles' heights above the ground's top, summed
    bool won = false;        ///< the level controller has registered the win
    bool lost = false;       ///< the game-over panel is up
    bool readyToAim = false; ///< a ball waits in the sling, the touch control is on, the camera at rest
    int ballsShot = 0;       ///< balls taken out of play so far
    int ballsGiven = 0;
    bool panelUp = false; ///< the multi-ball panel waits for its OK button
    int stars = 0;        ///< the stars the store holds for this level (0 until the win panel showed them)
};

/// One level of the game scene played in this process exactly as `topple --headless` plays it:
/// a headless engine over the shipped content, 60 frames a second, script steps applied just
/// before their frame. The store (in memory) holds the chapter and the level index only.
class LevelPlay
{
public:
    /// Loads "Main" for level `index` of `chapter`.
    LevelPlay(const std::string& contentDir, const Chapter& chapter, int index);
    ~LevelPlay();
    LevelPlay(const LevelPlay&) = delete;
    LevelPlay& operator=(const LevelPlay&) = delete;

    /// Frames run so far (the next frame to run is Frame() + 1).
    long Frame() const { return m_frame; }
    /// Queues script lines; false with `error` when one is malformed or names a frame already run.
    bool Queue(const std::string& lines, std::string& error);
    /// Runs frames until Frame() == frame.
    void RunTo(long frame);
    /// The level as it stands now.
    LevelState State();
    /// The level objects of a chapter in the scene.
    int LevelCount(const Chapter& chapter);
    /// Whether the ball splits on a touch in flight (the main chapter's levels 85 to 99).
    bool SplitsBall() const { return m_splits; }
    /// The logical-screen pixel of a world point through the main camera as it is now.
    engine::Vec2 ScreenOf(engine::Vec2 world) const;

private:
    game::GameManager* Manager();
    std::unique_ptr<engine::ContentLibrary> m_content; // outlives the engine
    std::unique_ptr<engine::Engine> m_engine;
    std::unique_ptr<game::StoreBinding> m_store; ///< the game's progress layer on the engine's store
    std::vector<app::ScriptStep> m_steps;
    size_t m_next = 0;
    long m_frame = 0;
    bool m_splits = false;
    std::string m_starKey;
};

} // namespace solver
