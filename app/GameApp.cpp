#include "app/GameApp.h"
#include "app/AdOptions.h"
#include "app/BrowserLoop.h"
#include "app/BrowserStore.h"
#include "app/GameLoop.h"
#include "app/LevelChoice.h"
#include "app/LevelReload.h"
#include "app/LoadFailure.h"
#include "app/Paths.h"
#include "app/Script.h"
#include "engine/audio/AudioSystem.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/Log.h"
#include "engine/core/Threads.h"
#include "engine/core/Trace.h"
#include "engine/device/Analytics.h"
#include "engine/device/Device.h"
#include "engine/prefs/FreshPrefStore.h"
#include "engine/prefs/SqlitePrefStore.h"
#include "engine/render/Screen.h"
#include "engine/runtime/SdlWindow.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/EngineTypes.h"
#include "game/GameTypes.h"
#include "game/level/LevelOverview.h"
#include "game/progress/StoreBinding.h"
#include "game/sound/SoundVolumes.h"
#include <cstdio>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <utility>
#include <future>
#include <sstream>

namespace app
{

namespace
{
// The game opens on the menu; the menu's level buttons lead into the game scene.
constexpr const char* kFirstScene = "MainMenu";
// What a screen standing portrait shows: the game is laid out for landscape.
constexpr const char* kTurnYourPhone = "Turn your phone to play";

nlohmann::json PrefJson(const engine::PrefValue& v)
{
    if (const int* i = std::get_if<int>(&v))
        return *i;
    if (const float* f = std::get_if<float>(&v))
        return *f;
    return std::get<std::string>(v);
}

bool LoadScript(const std::string& file, std::vector<ScriptStep>& steps)
{
    std::ifstream in(file);
    if (!in)
    {
        std::fprintf(stderr, "topple: cannot read script '%s'\n", file.c_str());
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    auto parsed = ParseScript(text.str(), file, error);
    if (!parsed)
    {
        std::fprintf(stderr, "topple: %s\n", error.c_str());
        return false;
    }
    steps = std::move(*parsed);
    return true;
}

/// What the window says of the app's life, passed on to the engine.
void OnAppEvent(engine::Engine& e, engine::SdlWindow::AppEvent event)
{
    using AppEvent = engine::SdlWindow::AppEvent;
    switch (event)
    {
    case AppEvent::Background:
        e.EnterBackground();
        break;
    case AppEvent::Foreground:
        e.EnterForeground();
        break;
    case AppEvent::Portrait:
        e.Interrupt();
        break;
    case AppEvent::LowMemory:
        e.OnLowMemory();
        break;
    case AppEvent::Terminating:
        // The store holds every write in its file before the system ends the process; the loop
        // ends after this pump and checkpoints again, which then finds nothing to do.
        e.GetPrefs().Checkpoint();
        break;
    case AppEvent::Reload:
        break; // the desktop's loop answers it between frames (LevelReload)
    }
}

/// What a running game holds, in the order it is built (and so taken down in reverse). On the web
/// it outlives RunGame, which leaves to the browser before the first frame.
struct Session
{
    explicit Session(const std::string& contentDir) : content(contentDir) {}
    engine::ContentLibrary content; // outlives the engine
    std::unique_ptr<engine::SdlWindow> window;
    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<game::StoreBinding> store; ///< the game's progress layer on the engine's store
    std::unique_ptr<GameLoop> loop;
    bool sceneFailed = false; ///< a scene could not be loaded: the run ends with status 1
    bool reloadAsked = false; ///< the reload key was pressed since the last frame
};

/// After the last frame: every write in the store's file, the trace closed.
void EndGame(Session& session)
{
    // A run that failed before its first frame has no loop yet.
    if (const FrameTimes* times = session.loop ? session.loop->Times() : nullptr)
        std::puts(times->Summary().c_str());
    session.engine->GetPrefs().Checkpoint();
    engine::Trace::Get().Close();
    // Closing the sound device would only hold the exit up.
    session.engine->GetAudio().SkipTeardownAtExit();
}
} // namespace

int RunGame(const Options& o, const std::string& contentDir, const std::string& dataDir)
{
    std::vector<ScriptStep> steps;
    if (!o.scriptFile.empty() && !LoadScript(o.scriptFile, steps))
        return 2;
    if (!o.traceFile.empty() && !engine::Trace::Get().Open(o.traceFile))
    {
        std::fprintf(stderr, "topple: cannot write trace '%s'\n", o.traceFile.c_str());
        return 1;
    }
    std::optional<LevelChoice> level;
    if (!o.level.empty())
    {
        std::string error;
        level = ParseLevelChoice(o.level, error);
        std::error_code ec;
        if (level && !std::filesystem::is_regular_file(contentDir + "/" + level->File(), ec))
        {
            std::fprintf(stderr, "topple: no level %s: there is no file content/%s\n", o.level.c_str(),
                         level->File().c_str());
            return 2;
        }
    }
    engine::RegisterEngineTypes();
    game::RegisterGameTypes();
    // A script's presses were written for a sling ready at its first frames.
    game::LevelOverview::enabled = o.overview.value_or(o.scriptFile.empty());
    const std::string firstScene = level ? "Main" : o.scene.empty() ? kFirstScene : o.scene;
    auto session = std::make_unique<Session>(contentDir);
    engine::ContentLibrary& content = session->content;
    // The first scene's files are read and parsed while the window opens.
    std::future<void> preloaded =
        std::async(engine::kHelperThreads ? std::launch::async : std::launch::deferred,
                   [&] { content.Preload(firstScene); });

    engine::EngineServices services;
    std::unique_ptr<engine::SdlWindow>& window = session->window;
    if (o.headless)
    {
        services.render = engine::RenderSystem::CreateHeadless();
        services.audio = engine::AudioSystem::CreateHeadless();
        services.device = engine::Device::CreateHeadless();
        // No window: the screen takes the shape asked for, at the design area's scale.
        engine::Screen::FitTo(static_cast<float>(o.width), static_cast<float>(o.height));
    }
    else
    {
        window = engine::SdlWindow::Open(o.width, o.height, "Topple");
        if (!window)
            return 1;
        if (o.fullscreen)
            window->SetFullscreen(true);
        services.render = window->MakeRenderSystem();
        services.audio = engine::AudioSystem::CreateSdl();
        services.device = engine::Device::CreateDesktop();
    }
    if (o.seed)
        services.device->random.Seed(*o.seed);
    services.device->UseSimulatedAds(SimulatedAdsFor(o));
    services.device->analytics = std::make_unique<engine::JsonLinesAnalytics>(dataDir + "/analytics.jsonl");
    // A new store is only created after the first frame (or at its first write).
    services.prefs = engine::OpenSqlitePrefStoreWhenNeeded(dataDir + "/prefs.sqlite",
                                                           engine::SqlitePrefStore::kLockWaitMs);
    services.prefs->SetWriteObserver(
        [](const std::string& key, const engine::PrefValue* value)
        {
            nlohmann::json f = {{"key", key}};
            if (value)
                f["value"] = PrefJson(*value);
            engine::Trace::Get().Event("pref", f);
            // The write is committed: on the web the page copies it to IndexedDB.
            FlushStoreToBrowser();
        });
    ShowStoreToBrowser(services.prefs.get());

    preloaded.get();
    session->engine = std::make_unique<engine::Engine>(std::move(services));
    engine::Engine& e = *session->engine;
    session->store = std::make_unique<game::StoreBinding>(e.GetPrefs());
    InstallContent(content, e, session->sceneFailed);
    e.GetRender().SetSpriteDirectory(contentDir + "/sprites");
    e.GetRender().SetFontFile(FontFile(contentDir));
    e.GetRender().SetSpriteCacheFolder(DefaultSpriteCacheDir());
    e.GetAudio().SetClipDirectory(contentDir + "/audio");
    e.GetRender().SetPortraitHint({kTurnYourPhone, "rotate_phone"});
    game::ApplySoundSettings(e.GetPrefs(), e.GetAudio());
    if (level)
        SaveLevelChoice(*level);
    e.LoadScene(firstScene);
    // A headless run has nobody to show the message to: it ends at once, as a failed command.
    if (session->sceneFailed && !window)
    {
        EndGame(*session);
        return 1;
    }
    // The renderer starts, the slowest step of start-up, while the first frame's sprites rasterise.
    bool drawing = true;
    e.GetRender().Prepare(e.GetScene(), [&] { drawing = !window || window->CreateRenderer(); });
    if (!drawing)
        return 1;
    if (window)
        window->SetAppEventHandler(
            [running = session.get()](engine::SdlWindow::AppEvent event)
            {
                if (event == engine::SdlWindow::AppEvent::Reload)
                    running->reloadAsked = true;
                OnAppEvent(*running->engine, event);
            });

    session->loop = std::make_unique<GameLoop>(e, window.get(), std::move(steps), o.frames);
    if (o.fixedStep)
        session->loop->UseFixedStep();
    if (o.frameTimesFrom)
        session->loop->TimeFramesFrom(*o.frameTimesFrom);
#ifdef __EMSCRIPTEN__
    // A page shows the icon its manifest names: a browser's window takes none (SDL keeps it
    // unused), and rasterising it was some 30 ms of a first visit's start-up.
    // The page keeps the game: the session lives as long as it does.
    Session* kept = session.release();
    RunInBrowser([kept] { return kept->loop->Step(); }, [kept] { return kept->loop->LastFrameStill(); },
                 [kept] { return kept->loop->AnyFramePresented(); }, [kept] { EndGame(*kept); });
#else
    // The window's icon (an SVG rasterised on this thread) waits until the first frame is up.
    auto showIcon = [&] { window->SetIcon(contentDir + "/icon.svg"); };
    // Off the screen the window loop sleeps until an event comes, waking this often to count frames.
    constexpr int kOffScreenWaitMs = 250;
    bool iconShown = false;
    // A changed level file, or the reload key, loads the level again (a designer's loop).
    LevelReload reload(content);
    const auto opened = std::chrono::steady_clock::now();
    while (session->loop->Step())
    {
        if (!window)
            continue;
        if (!iconShown)
        {
            iconShown = true;
            showIcon();
        }
        const double now = std::chrono::duration<double>(std::chrono::steady_clock::now() - opened).count();
        reload.Step(e, std::exchange(session->reloadAsked, false), now);
        // Off the screen no frame runs or draws: the loop waits for the event that brings it back.
        if (e.IsAsleep())
            window->WaitForEvents(kOffScreenWaitMs);
        else
            window->PaceFrame();
    }
    EndGame(*session);
    const int status = session->sceneFailed ? 1 : 0;
    // The game ends with the process: taking down the window, the scene and the rest would only
    // hold the exit up, now that the store holds every write in its file and the trace is closed.
    // The operating system frees all of it at once.
    if (window)
    {
        std::fflush(nullptr);
        std::_Exit(status);
    }
    return status;
#endif
}

} // namespace app
