#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/level/LevelView.h"

namespace engine
{
class Camera;
}

namespace game
{

class CameraFollow;
class ScreenShake;

/// What the main camera shows on top of the follow: a zoom between the camera as CameraFollow
/// leaves it (amount 0) and the whole level, every bottle in view, grown from the level's start
/// view (amount 1, FitLevel), and the shake. The zoom moves the view (Camera::lookOffset, orthographicSize), never the camera's
/// object, so the follow keeps its world numbers. While the ball in play waits in the sling
/// (kinematic: waiting or aimed) a pinch or the mouse wheel zooms, within 0 and 1; once it is let
/// go the view glides back in. The pointer goes through the zoomed camera, so an aim lands under
/// the finger at any zoom. Runs after CameraFollow (the same object, after it).
class CameraZoom : public engine::Behaviour
{
public:
    engine::Ref<engine::Camera> camera;   ///< the main camera
    engine::Ref<CameraFollow> follow;     ///< its follower: whose Player is the ball in play
    engine::Ref<ScreenShake> shake;       ///< the shake drawn on top, none: no shake
    float margin = 0.8f;                  ///< world units round each bottle in the whole-level view
    float maxSize = 9.5f;                 ///< the farthest out (orthographic size) the zoom goes
    float backSeconds = 0.35f;            ///< the glide back in once the ball is let go

    void OnStart() override;
    void OnLateUpdate() override;

    /// 0: the camera as the follow leaves it; 1: the whole level. Clamped to 0..1; ends a glide.
    void SetAmount(float amount);
    float Amount() const { return m_amount; }
    /// Moves the amount to `target` over `seconds` of game time, easing in and out.
    void GlideTo(float target, float seconds);
    /// Whether some bottle lies outside the level's start view (there is a level to look over).
    bool HasMoreToShow() const;
    /// The view at amount 1 as it stands now.
    ViewPlace WholeLevel() const;
    /// Whether a pinch or the wheel may zoom now: the ball in play waits in the sling, time runs.
    bool MayZoom() const;

private:
    /// The camera's object as the follow leaves it, at the scene's size.
    ViewPlace Unzoomed() const;
    /// The view the level starts with (the follow's start position), the camera's object without a follow.
    ViewPlace SlingView() const;
    void Zoom(float factor);
    void Apply();
    float m_baseSize = 6.0f;
    float m_amount = 0.0f;
    float m_glideFrom = 0.0f, m_glideTo = 0.0f, m_glideSeconds = 0.0f, m_glideElapsed = 0.0f;
    bool m_gliding = false;
    WorldBox m_bottles; ///< the bottles while zoomed: it only grows, so a moving bottle never leaves
};

} // namespace game
