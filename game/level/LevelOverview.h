#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace game
{

class CameraZoom;
class GameManager;

/// The opening look over a level: before the first shot, when some bottle stands outside what the
/// camera shows, the view glides out to the whole level (CameraZoom at 1), holds, and glides back
/// to the sling. The first touch skips it: `skipArea`, a full-screen press area over the touch
/// control, takes that press (so it starts no pull) and the view glides back at once. A press that
/// reaches the touch control some other way ends the look too. Runs on game time: a pause holds it.
class LevelOverview : public engine::Behaviour
{
public:
    /// Whether levels open with the look. The app sets it (on for a player; scripted runs, which
    /// press from their first frames, leave it off unless asked, see docs/script-and-trace.md).
    static bool enabled;

    engine::Ref<CameraZoom> zoom;
    engine::Ref<GameManager> gameManager;
    engine::Ref<engine::SceneObject> skipArea; ///< shown while the look runs; its press calls Skip
    float outSeconds = 0.9f;   ///< the glide out to the whole level
    float holdSeconds = 1.6f;  ///< the hold on it
    float backSeconds = 0.8f;  ///< the glide back to the sling
    float skipSeconds = 0.3f;  ///< the glide back after a skip

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    /// A scene left during the look leaves no look behind for the next one.
    void OnDestroy() override;
    /// The player's first touch: the look ends and the view goes back to the sling.
    void Skip();
    /// Whether the look is under way (the tutorial's hand waits for its end).
    static bool IsLooking() { return s_looking; }

private:
    engine::Routine Look();
    void End(const char* reason, float glideSeconds);
    static bool s_looking;
};

} // namespace game
