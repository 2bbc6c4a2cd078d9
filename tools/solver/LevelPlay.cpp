/*
 * Plays one level in a headless engine that moves only when asked. The constructor seeds the store
 * and loads the scene; after that callers queue script steps, run to a frame and read the state
 * between frames. Queue and RunTo share m_steps, m_next and m_frame: steps wait in the list until
 * the frame counter reaches them, and m_next marks the first one not yet applied.
 */
#include "tools/solver/LevelPlay.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/prefs/MemoryPrefStore.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/runtime/EngineTypes.h"
#include "game/GameTypes.h"
#include "game/level/GameManager.h"
#include "engine/runtime/ContentInstall.h"
#include <algorithm>

namespace solver
{

namespace
{
// The frame length of `topple --headless`.
constexpr float kFrameSeconds = 1.0f / 60.0f;
constexpr float kGroundTop = -4.5f;
// Things a shot may still have to break, press or cut before the bottles can go.
constexpr const char* kMechanismTags[] = {"GlassObstacle", "CrateObstacle", "Wood", "Tnt", "RedButton"};

// A reference that yields no object counts as inactive.
bool Active(const engine::Ref<engine::SceneObject>& ref)
{
    const engine::SceneObject* o = ref.Get();
    return o && o->IsActiveInHierarchy();
}
} // namespace

// The star key joins prefix and index, so index 56 of the jungle chapter reads "Stars56".
LevelPlay::LevelPlay(const std::string& contentDir, const Chapter& chapter, int index)
    : m_splits(chapter.levelKey == "Level" && index >= 85 && index <= 99),
      m_starKey(std::string(chapter.starPrefix) + std::to_string(index))
{
    static bool registered = false;
    // Type registration is process-wide, so later instances skip it.
    if (!registered)
    {
        registered = true;
        engine::Log::SetQuiet(true);
        engine::RegisterEngineTypes();
        game::RegisterGameTypes();
    }
    engine::EngineServices services;
    services.render = engine::RenderSystem::CreateHeadless();
    services.audio = engine::AudioSystem::CreateHeadless();
    services.device = engine::Device::CreateHeadless();
    services.prefs = std::make_unique<engine::MemoryPrefStore>();
    // The chapter and index must be in the store before the scene loads, as they select the level
    // to play.
    services.prefs->SetString("CurrentActiveChapter", std::string(chapter.storeName));
    services.prefs->SetInt(std::string(chapter.levelKey), index);

    m_content = std::make_unique<engine::ContentLibrary>(contentDir);
    // services is moved from here on, so the store is reached through the engine afterwards.
    m_engine = std::make_unique<engine::Engine>(std::move(services));
    m_store = std::make_unique<game::StoreBinding>(m_engine->GetPrefs());
    engine::InstallContent(*m_content, *m_engine);
    m_engine->GetRender().SetSpriteDirectory(contentDir + "/sprites");
    m_engine->GetAudio().SetClipDirectory(contentDir + "/audio");
    m_engine->LoadScene("Main");
}

LevelPlay::~LevelPlay()
{
    m_engine->GetAudio().SkipTeardownAtExit();
    // The binding was built on the engine's store, so it goes before the engine does.
    m_store.reset();
    m_engine.reset();
}

bool LevelPlay::Queue(const std::string& lines, std::string& error)
{
    auto parsed = app::ParseScript(lines, "shot", error);
    if (!parsed)
        return false;
    // All steps are checked before one is added, so a refused script leaves the queue unchanged.
    // At frame 10 the earliest step accepted is 11; sharing a frame with the last queued step is
    // allowed.
    for (const app::ScriptStep& s : *parsed)
        if (s.frame <= m_frame || (!m_steps.empty() && s.frame < m_steps.back().frame))
        {
            error = "step at frame " + std::to_string(s.frame) + " comes too late";
            return false;
        }
    m_steps.insert(m_steps.end(), parsed->begin(), parsed->end());
    return true;
}

void LevelPlay::RunTo(long frame)
{
    while (m_frame < frame)
    {
        ++m_frame;
        // Steps match by equality, so one whose frame had already passed would never apply and
        // would hold up those behind it.
        while (m_next < m_steps.size() && m_steps[m_next].frame == m_frame)
            app::ApplyStep(m_steps[m_next++], *m_engine);
        m_engine->RunFrame(kFrameSeconds);
    }
}

game::GameManager* LevelPlay::Manager()
{
    return m_engine->GetScene().FindObjectOfType<game::GameManager>();
}

int LevelPlay::LevelCount(const Chapter& chapter)
{
    // Without a manager the count is 0; a chapter other than the two named below uses the main
    // list.
    game::GameManager* gm = Manager();
    if (!gm)
        return 0;
    if (chapter.storeName == "Breakable")
        return static_cast<int>(gm->Breakablelevels.size());
    if (chapter.storeName == "Chrismas")
        return static_cast<int>(gm->Chrismaslevels.size());
    return static_cast<int>(gm->levels.size());
}

LevelState LevelPlay::State()
{
    LevelState s;
    engine::Scene& scene = m_engine->GetScene();
    for (engine::SceneObject* b : scene.FindAllWithTag("Bottle"))
    {
        ++s.bottlesLeft;
        // Bottles below the ground's top add nothing rather than lowering the sum: y = -3.5 adds
        // 1, y = -6 adds 0.
        s.heightSum += std::max(0.0f, b->transform.GetPosition().y - kGroundTop);
    }
    for (const char* tag : kMechanismTags)
        s.mechanismsLeft += static_cast<int>(scene.FindAllWithTag(tag).size());
    // A link counts only while its hinge is enabled, so a cut chain lowers the total even if its
    // links remain in the scene.
    for (engine::SceneObject* link : scene.FindAllWithTag("Chain"))
        if (auto* hinge = link->GetComponent<engine::HingeJoint2D>(); hinge && hinge->IsEnabled())
            ++s.mechanismsLeft;
    engine::SceneObject* panel = scene.Find("MultiPanel/MultiBallPanel");
    s.panelUp = panel && panel->IsActiveInHierarchy();
    s.stars = m_engine->GetPrefs().GetInt(m_starKey);
    // With no manager the flags and ball counts keep their defaults, so the level reads as not
    // ready to aim.
    if (game::GameManager* gm = Manager())
    {
        s.won = gm->isLevelPassed;
        s.lost = gm->isLevelFailed;
        s.ballsShot = gm->ballCounter;
        s.ballsGiven = gm->howManyBallsAreGiven;
        // The count check matters after the last ball: with 5 of 5 counted, an active touch
        // control alone would still look ready.
        s.readyToAim = Active(gm->touchButtton) && gm->ballCounter < gm->howManyBallsAreGiven &&
                       !game::GameManager::resetCamera && !s.won && !s.lost && !s.panelUp;
    }
    return s;
}

engine::Vec2 LevelPlay::ScreenOf(engine::Vec2 world) const
{
    // The result holds only for the camera's current position, and is a default Vec2 when there is
    // no main camera.
    engine::Camera* camera = engine::Camera::Main(m_engine->GetScene());
    return camera ? camera->WorldToScreen({world.x, world.y, 0.0f}) : engine::Vec2{};
}

} // namespace solver
